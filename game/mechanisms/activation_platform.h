#pragma once
// A receptacle for an activation ball (a pushable ball tagged
// "ActivationBall"). While it holds one it pulls the ball to `heightBall`,
// glows green, hums and switches off its laser barrier; when the ball
// leaves, all of that is undone and it glows red. Sits on a child of the
// visible platform, whose renderer it recolours.

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/sequence/sequence.h"
#include "game/scenes/load_check.h"

namespace qv {

class AudioState;

class ActivationPlatform : public Behaviour, public LoadCheck {
  QV_COMPONENT("ActivationPlatform")
 public:
  static constexpr float heldDrag = 40;
  static constexpr float freeDrag = 2;
  static constexpr float dragSeconds = 1;
  static constexpr float pullForce = 5;
  static constexpr float spinDegreesPerSecond = 120;

  void DeclareFields(FieldList& fields) override;
  bool Validate(std::string& field, std::string& reason) const override;
  void OnCreate() override;
  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  Handle<GameObject> particle;
  Handle<GameObject> laser;
  Handle<Transform> heightBall;
  Handle<GameObject> activationPlatform;
  Handle<GameObject> activationBall;
  std::string glowGreen = "glowGreen";
  std::string glowRed = "glowRed";
  std::string ballBody = "ballShine";
  std::string platformBody = "activationBody";
  std::vector<std::string> matBall;
  std::vector<std::string> matPlatform;
  bool activate = false;
  Handle<AudioState> audioState;

 private:
  Sequence Yes();
  void Hold(GameObject& ball);
  void Release(GameObject& ball);
  // Gives the platform and the ball the look of `glow`.
  void Recolour(GameObject& ball, const std::string& glow);
};

}  // namespace qv
