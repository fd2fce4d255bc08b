/*
 * Pointer clicks and clicks from code share one interactable check.
 */
#include "engine/ui/button.h"

namespace qv {

void Button::OnPointerClick(const PointerEventData&) { Click(); }

void Button::Click() {
  if (IsInteractable()) onClick.Invoke();
}

}  // namespace qv
