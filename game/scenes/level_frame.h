#pragma once
// The part every level scene shares: sun, sky, fog and backdrop, the level
// camera and the ball. The course comes from the level file on top of it.

#include "game/scenes/level_file.h"

namespace qv {

class Engine;
class GameObject;

struct LevelFrame {
  GameObject* ball = nullptr;
  GameObject* camera = nullptr;
};

// The ball's feel; the control law is tuned against these.
struct BallBody {
  static constexpr float radius = 0.15f;
  static constexpr float mass = 1;
};

LevelFrame BuildLevelFrame(Engine& engine, const LevelValues& values);

}  // namespace qv
