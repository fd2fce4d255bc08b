#pragma once
// Base of the controls a player operates (buttons, sliders): an interactable
// flag on top of the enabled flag. A control that is not interactable ignores
// pointers but still catches them through its graphic, as a greyed-out button
// should.

#include "engine/scene/component.h"

namespace qv {

class Selectable : public Behaviour {
 public:
  void DeclareFields(FieldList& fields) override;
  // Interactable, enabled and active.
  bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }

  bool interactable = true;
  // The keyboard's and the gamepad's focus may rest here (controls that are
  // worked another way while playing, like the pause button, say no).
  bool navigable = true;
  // Where the focus starts when the screen holding this control comes up.
  bool mainAction = false;
};

}  // namespace qv
