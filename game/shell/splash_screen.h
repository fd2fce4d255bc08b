#pragma once
// The intro of the first scene: a ball rolls across, the title logo grows,
// the screen fades out, the games-service sign-in starts and the menu
// opens, 5.55 s after the scene started. Owned by the splash scene.

#include "engine/scene/component.h"
#include "engine/sequence/sequence.h"

namespace qv {

class Image;

class SplashScreen : public Behaviour {
  QV_COMPONENT("SplashScreen")

 public:
  static constexpr float ballRollTime = 3.0f;
  static constexpr float logoDelay = 1.3f;
  static constexpr float logoGrowTime = 1.0f;
  static constexpr float logoHold = 3.0f;
  static constexpr float fadeTime = 1.0f;
  static constexpr float signInLead = 0.25f;
  static constexpr float logoStartScale = 0.9f;
  static inline const Vec3 ballEndPosition{3800, 8, 0};
  static constexpr const char* nextScene = "Menu";

  void DeclareFields(FieldList& fields) override;
  void Start() override;

  Handle<Image> fader;
  Handle<Transform> logo;
  Handle<Transform> basketBall;

 private:
  Sequence StartIntro();
  // The ball turns as it rolls, for the look only.
  void RollBall();
  void StartSignIn();
};

}  // namespace qv
