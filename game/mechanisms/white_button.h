#pragma once
// A floor button that sets a travelling platform going when the ball rolls
// over it; it stays pressed until the run controller resets it at a
// checkpoint restore (ResetWhiteButton), which also sends the platform home.

#include <string>

#include "engine/scene/component.h"
#include "game/mechanisms/fly_platform.h"
#include "game/mechanisms/multistage_fly_platform.h"
#include "game/scenes/load_check.h"

namespace qv {

class SphereCollider;

class WhiteButton : public Behaviour, public LoadCheck {
  QV_COMPONENT("WhiteButton")
 public:
  // The button's local position when pressed; up it has local z 0.125.
  static constexpr Vec3 pressedPosition{0.072f, 0, 0.09f};
  static constexpr float buttonUp = 0.125f;
  static constexpr float buttonSeconds = 0.5f;

  void DeclareFields(FieldList& fields) override;
  bool Validate(std::string& field, std::string& reason) const override;
  void OnCreate() override;
  void Start() override;
  void OnTriggerEnter(Collider& other) override;

  void ResetWhiteButton();

  Handle<FlyPlatform> platformComponent;
  Handle<MultistageFlyPlatform> multistagePlatformComponent;
  Handle<GameObject> redLight;
  Handle<GameObject> greenLight;
  Handle<SphereCollider> _collider;
  bool pressed = false;

 private:
  void SetPlatformsEnabled(bool enabled);
  void ShowLights(bool canPress);
};

}  // namespace qv
