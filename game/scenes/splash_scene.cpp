#include "game/scenes/splash_scene.h"

#include "engine/core/engine.h"
#include "game/scenes/persistent_managers.h"
#include "game/scenes/title_art.h"
#include "game/scenes/ui_kit.h"
#include "game/shell/splash_screen.h"

namespace qv {

namespace {

const Color splashSky = Color::FromHex(0x4F9FE6);
const Color splashHorizon = Color::FromHex(0xD3EAF8);
const Color splashFade{0, 0, 0, 0};
constexpr float ballDiameter = 220;
// The ball starts just off the left edge of its track, which spans the screen.
constexpr float ballStartX = -ballDiameter;
constexpr float trackHeight = 300;
// The logo grows to its own size; on a narrow screen it keeps this much of
// the sky free at each side.
constexpr float splashLogoRestScale = 1;
constexpr float splashLogoClearance = 60;

GameObject& BuildBackground(Engine& engine, Transform& canvas) {
  GameObject& sky = ui::MakeCover(engine, "background", canvas, splashSky, false);
  GameObject& haze = ui::MakeFullScreen(engine, "horizon", sky.transform());
  // The pale horizon rises into the sky's blue without a hard line.
  ui::RectOf(haze).SetAnchors({0, 0}, {1, 0.75f});
  auto* image = haze.AddComponent<Image>("VerticalFade");
  image->SetColor(splashHorizon);
  image->raycastTarget = false;
  return sky;
}

// A strip along the lower part of the screen whose left edge is the ball's
// origin, so the ball's end position lies well past the right edge.
GameObject& BuildBallTrack(Engine& engine, Transform& canvas) {
  GameObject& track = ui::MakeFullScreen(engine, "ballTrack", canvas);
  RectTransform& rect = ui::RectOf(track);
  rect.SetAnchors({0, 0}, {1, 0});
  rect.SetPivot({0, 0.5f});
  rect.SetSizeDelta({0, trackHeight});
  rect.SetAnchoredPosition({0, 150 + trackHeight / 2});
  return track;
}

}  // namespace

void BuildSplashScene(Engine& engine) {
  BatchScope batch(engine);
  BuildPersistentManagers(engine);
  GameObject& canvas = ui::MakeCanvas(engine, "SplashCanvas");
  BuildBackground(engine, canvas.transform());
  GameObject& track = BuildBallTrack(engine, canvas.transform());
  GameObject& ball = ui::MakeBasketBall(engine, "basketBall", track.transform(), {0, 0}, ballDiameter);
  ui::RectOf(ball).SetAnchors({0, 0.5f}, {0, 0.5f});
  ball.transform().SetLocalPosition({ballStartX, 8, 0});
  GameObject& logo = ui::MakeFittedTitleLogo(engine, "logo", canvas.transform(), ui::RectOf(canvas), {0, 140}, 260,
                                             splashLogoRestScale, splashLogoClearance);
  GameObject& fader = ui::MakeCover(engine, "fader", canvas.transform(), splashFade, false);

  auto* splash = engine.CreateObject("SplashScreen").AddComponent<SplashScreen>();
  splash->fader = fader.GetComponent<Image>();
  splash->logo = &logo.transform();
  splash->basketBall = &ball.transform();
}

}  // namespace qv
