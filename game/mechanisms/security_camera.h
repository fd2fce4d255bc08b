#pragma once
// Course decoration: a camera head that turns to follow the ball, with a red
// light blinking 0.8 s on, 0.8 s off.

#include "engine/scene/component.h"
#include "game/scenes/load_check.h"

namespace qv {

class SecurityCamera : public Behaviour, public LoadCheck {
  QV_COMPONENT("SecurityCamera")
 public:
  static constexpr float blinkPeriod = 0.8f;

  void DeclareFields(FieldList& fields) override;
  bool Validate(std::string& field, std::string& reason) const override;
  void OnCreate() override;
  void Start() override;
  void LateFrameStep() override;

  void RedLight();

  Handle<Transform> playerBall;
  Handle<Transform> cameraHead;
  Handle<GameObject> redLight;
  bool lightState = false;
  int damping = 1;
};

}  // namespace qv
