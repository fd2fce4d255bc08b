#pragma once
// The settings screen over a paused level: the shared settings panel on the
// level's panel canvas, opened by the pause panel's `Settings` button, with
// the ball's controller, the camera and the joystick to apply speed and
// sensitivity to at once. The level's back key closes it.

#include "engine/core/engine.h"

namespace qv {

class Settings;
struct LevelFrame;
struct LevelHud;

// The object "SettingsScreen" with its Settings; the pause panel must exist.
Settings& BuildLevelSettings(Engine& engine, const LevelFrame& frame, const LevelHud& hud);

}  // namespace qv
