#pragma once
// The part every level scene shares: sun, sky, fog and backdrop, the level
// camera and the ball with their controls, the run controller and the level's
// interface. The course comes from the level file on top of it.

#include "engine/core/math.h"
#include "game/scenes/level_file.h"

namespace qv {

class Engine;
class GameObject;

struct LevelFrame {
  GameObject* ball = nullptr;
  GameObject* camera = nullptr;
  GameObject* runController = nullptr;  // Gameplay, StartGameplay, TimeCount
};

// Scene values of the run that every level shares.
struct LevelRun {
  static constexpr float lookAtSpeed = 3;           // the camera's turn while the ball falls
  static constexpr Vec3 finishSpin{0, 0.25f, 0};    // degrees per physics step round the basket
};

LevelFrame BuildLevelFrame(Engine& engine, const LevelValues& values);

}  // namespace qv
