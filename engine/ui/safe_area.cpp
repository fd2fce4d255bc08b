/*
 * Turns a safe area in pixels into anchor fractions: on a screen 2000 high, an area from y 100 to
 * 1900 gives 0.05 and 0.95.
 */
#include "engine/ui/safe_area.h"

#include "engine/ui/rect_transform.h"

namespace qv {

AnchorPair SafeAreaAnchors(const Rect& area, Vec2 screen) {
  if (screen.x <= 0 || screen.y <= 0) return {};
  return {area.min() / screen, area.max() / screen};
}

void FitToSafeArea(RectTransform& container, const Rect& area) {
  const AnchorPair anchors = SafeAreaAnchors(area, Screen::size());
  container.SetAnchors(anchors.min, anchors.max);
}

}  // namespace qv
