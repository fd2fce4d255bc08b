/*
 * Forwards press and release to onTouch, which may be left empty.
 */
#include "game/services/link_touch.h"

namespace qv {

void LinkTouch::OnPointerDown(const PointerEventData&) {
  if (onTouch) onTouch(true);
}

void LinkTouch::OnPointerUp(const PointerEventData&) {
  if (onTouch) onTouch(false);
}

}  // namespace qv
