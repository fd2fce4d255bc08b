#pragma once
// A platform that shuttles between its own start (A) and a marker (B),
// resting before each trip, and carries the ball and activation balls that
// stay in its trigger volume. Enabling starts travel from the rest at A;
// disabling stops it and puts the platform back at A (white buttons do both).

#include <string>

#include "engine/scene/component.h"
#include "engine/sequence/sequence.h"
#include "game/mechanisms/platform_travel.h"
#include "game/scenes/load_check.h"

namespace qv {

class FlyPlatform : public Behaviour, public LoadCheck {
  QV_COMPONENT("FlyPlatform")
 public:
  using AnimationType = qv::AnimationType;

  void DeclareFields(FieldList& fields) override;
  bool Validate(std::string& field, std::string& reason) const override;
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  float timer = 3;               // seconds of one trip
  float pauseTimer = 2;          // seconds of rest before each trip
  Handle<GameObject> platformB;  // marker of the far end; hidden on creation
  Vec3 positionA{0, 0, 0};
  Vec3 positionB{0, 0, 0};
  AnimationType EaseType = AnimationType::InOutQuad;

 private:
  Sequence GoPosB();
  Sequence GoPosA();
};

}  // namespace qv
