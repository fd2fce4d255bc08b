/*
 * Each exit from the trigger schedules a short off-and-on of the hinge spring. The joint is looked
 * up on this object at start, replacing any loaded value.
 */
#include "game/mechanisms/turnstile.h"

#include "engine/scene/game_object.h"

namespace qv {

void Turnstile::DeclareFields(FieldList& fields) { fields.Add("hinge", hinge); }

bool Turnstile::Validate(std::string& field, std::string& reason) const {
  // Checks the component itself, not the field, which is filled only on start.
  if (GetComponent<HingeJoint>()) return true;
  field = "hinge";
  reason = "has no HingeJoint on object \"" + gameObject().name() + "\" to take: add one with its spring";
  return false;
}

void Turnstile::Start() { hinge = GetComponent<HingeJoint>(); }

void Turnstile::OnTriggerExit(Collider&) { Invoke(&Turnstile::springSwitch, rearmDelay); }

void Turnstile::springSwitch() {
  HingeJoint* joint = hinge.Get();
  if (!joint) return;
  joint->SetUseSpring(false);
  joint->SetUseSpring(true);
}

}  // namespace qv
