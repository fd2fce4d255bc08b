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
};

}  // namespace qv
