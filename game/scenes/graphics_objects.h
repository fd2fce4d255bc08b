#pragma once
// The graphics adaptation a scene carries: the camera's image effects,
// switched for the stored graphics level, and in the menu the automatic
// quality choice that runs once per installation.

#include "engine/core/engine.h"

namespace qv {

class AutoGraphics;

// Adds bloom, colour grading and anti-aliasing to `camera`, switched for
// the graphics level in the store.
void AddCameraEffects(GameObject& camera, bool inLevelScene);
// The object "AutoGraphics" with its component.
AutoGraphics& BuildAutoGraphics(Engine& engine);

}  // namespace qv
