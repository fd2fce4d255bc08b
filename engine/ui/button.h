#pragma once
// A control that runs its onClick listeners when clicked (pressed and released
// over it) while interactable. Needs a raycast target (an image) on its object
// or below it to be hit.

#include "engine/ui/pointer_handlers.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace qv {

class Button : public Selectable, public IPointerClickHandler {
  QV_COMPONENT("Button")
 public:
  void OnPointerClick(const PointerEventData& data) override;
  // What a click does, for code that clicks on the player's behalf.
  void Click();

  UiEvent<> onClick;
};

}  // namespace qv
