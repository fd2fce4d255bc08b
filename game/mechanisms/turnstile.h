#pragma once
// A turnstile on a hinge whose spring turns it back to rest. After anything
// leaves its trigger volume the spring is switched off and on again 0.1 s
// later, which wakes the rotor so that it always swings home. Needs a
// HingeJoint (with its spring) on the same object.

#include <string>

#include "engine/physics/hinge_joint.h"
#include "engine/scene/component.h"
#include "game/scenes/load_check.h"

namespace qv {

class Turnstile : public Behaviour, public LoadCheck {
  QV_COMPONENT("Turnstile")
 public:
  static constexpr float rearmDelay = 0.1f;

  void DeclareFields(FieldList& fields) override;
  bool Validate(std::string& field, std::string& reason) const override;
  void Start() override;
  void OnTriggerExit(Collider& other) override;

  Handle<HingeJoint> hinge;  // taken on start

 private:
  void springSwitch();
};

}  // namespace qv
