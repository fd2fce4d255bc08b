/*
 * Converts the safe area to anchors once, on creation, and remembers the rectangle it used.
 */
#include "game/shell/screen_safe_area.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/safe_area.h"

namespace qv {

void ScreenSafeArea::DeclareFields(FieldList& fields) { fields.Add("rectSafeArea", rectSafeArea); }

void ScreenSafeArea::OnCreate() {
  const Rect area = Screen::safeArea();
  // An area equal to the initial empty rectangle is not applied, which leaves the container's own
  // anchors in place.
  if (area != lastSafeArea) ApplySafeArea(area);
}

void ScreenSafeArea::ApplySafeArea(const Rect& area) {
  if (rectSafeArea) {
    const AnchorPair anchors = SafeAreaAnchors(area, Screen::size());
    rectSafeArea->SetAnchors(anchors.min, anchors.max);
  }
  lastSafeArea = area;
}

}  // namespace qv
