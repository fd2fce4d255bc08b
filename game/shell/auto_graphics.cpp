/*
 * Picks a graphics level by trial, going down from the highest while the measured frame rate is
 * too low. OnCreate applies the top level and starts the GraphicsConfigurator sequence; FrameStep
 * meanwhile keeps fps up to date for the sequence to read after its waits. Finish then marks the
 * choice as made in GameManager and disables the component, which also happens at once if the
 * choice was made before.
 */
#include "game/shell/auto_graphics.h"

#include <cmath>

#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "game/core/game_manager.h"
#include "game/shell/graphics_level.h"

namespace qv {

void AutoGraphics::DeclareFields(FieldList& fields) {
  fields.Add("graphics", graphics);
  fields.Add("_autoGraphics", _autoGraphics);
  fields.Add("accum", accum);
  fields.Add("frames", frames);
  fields.Add("timeleft", timeleft);
  fields.Add("fps", fps);
}

void AutoGraphics::OnCreate() {
  const GameManager* game = GameManager::Instance();
  _autoGraphics = game && game->AutoGraphics();
  if (_autoGraphics || !game) {
    SetEnabled(false);
    return;
  }
  ApplyLevel(GraphicsLevel::highest);
  StartSequence(GraphicsConfigurator());
  timeleft = windowLength;
  lastSample = Time::realtimeSinceStartup();
}

void AutoGraphics::FrameStep() {
  const double now = Time::realtimeSinceStartup();
  const float dt = static_cast<float>(now - lastSample);
  lastSample = now;
  // A frame that took no real time (the scene's first) carries no rate.
  if (dt <= 0) return;
  ++frames;
  timeleft -= dt;
  // Adds up the rates of single frames, so fps is their mean and not frames over time: 0.01 s and
  // 0.02 s add 100 and 50, a mean of 75.
  accum += 1 / dt;
  if (timeleft > 0) return;
  // nearbyint rounds halves to even.
  fps = std::nearbyint(accum / static_cast<float>(frames));
  accum = 0;
  frames = 0;
  timeleft = windowLength;
}

Sequence AutoGraphics::GraphicsConfigurator() {
  co_await WaitForSeconds(settleTime);
  for (int level = GraphicsLevel::highest - 1; level >= GraphicsLevel::lowest; --level) {
    if (!TooSlow()) {
      co_await WaitForSeconds(finishTime);
      Finish();
      co_return;
    }
    ApplyLevel(level);
    // The lowest level gets only the short wait, since nothing is left to step down to and its
    // rate is not tested.
    co_await WaitForSeconds(level == GraphicsLevel::lowest ? finishTime : settleTime);
  }
  Finish();
}

void AutoGraphics::ApplyLevel(int level) {
  graphics = level;
  GameManager* game = GameManager::Instance();
  if (game) game->SetGraphicsQuality(level);
  // The callback takes no arguments, so the level is written above before it runs.
  if (changeGraphics) {
    changeGraphics();
    return;
  }
  const bool inLevelScene = game && game->currentLevel != 0;
  Camera* camera = Camera::Main();
  GraphicsLevel::ApplyEffects(camera ? &camera->gameObject() : nullptr, level, inLevelScene);
  if (game) GraphicsLevel::ApplyResolution(level, {game->_screenWidth, game->_screenHeight});
}

void AutoGraphics::Finish() {
  if (GameManager* game = GameManager::Instance()) game->SetAutoGraphics(true);
  SetEnabled(false);
}

}  // namespace qv
