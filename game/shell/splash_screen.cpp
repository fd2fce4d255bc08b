#include "game/shell/splash_screen.h"

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_tweens.h"
#include "game/services/gs_social_manager.h"

namespace qv {

namespace {
// The splash ball's picture is this wide in canvas units.
constexpr float ballDiameter = 220;
}  // namespace

void SplashScreen::DeclareFields(FieldList& fields) {
  fields.Add("fader", fader);
  fields.Add("logo", logo);
  fields.Add("basketBall", basketBall);
}

void SplashScreen::Start() {
  StartSequence(StartIntro());
  if (logo) logo->SetLocalScale({logoStartScale, logoStartScale, logoStartScale});
}

// All waits in scaled time: the splash is never paused.
Sequence SplashScreen::StartIntro() {
  RollBall();
  co_await WaitForSeconds(logoDelay);
  if (logo) TweenLocalScale(*logo, {1, 1, 1}, logoGrowTime);
  co_await WaitForSeconds(logoHold);
  if (fader) TweenAlpha(*fader, 1, fadeTime);
  co_await WaitForSeconds(fadeTime);
  StartSignIn();
  co_await WaitForSeconds(signInLead);
  gameObject().engine().LoadScene(nextScene);
}

void SplashScreen::RollBall() {
  if (!basketBall) return;
  const float distance = ballEndPosition.x - basketBall->localPosition().x;
  const float turns = distance / (Pi * ballDiameter);
  TweenLocalPosition(*basketBall, ballEndPosition, ballRollTime).SetEase(Ease::Linear);
  TweenRotateBy(*basketBall, {0, 0, -360 * turns}, ballRollTime, RotateSpace::Self).SetEase(Ease::Linear);
}

// The menu opens on time whatever the sign-in does.
void SplashScreen::StartSignIn() { GS_SocialManager::Instance().Authenticate(); }

}  // namespace qv
