/*
 * Passes the stored graphics quality to GraphicsLevel for a camera's effects, and creates the
 * object that carries AutoGraphics.
 */
#include "game/scenes/graphics_objects.h"

#include "game/core/pref_keys.h"
#include "game/shell/auto_graphics.h"
#include "game/shell/graphics_level.h"

namespace qv {

// The stored quality is read at the moment of the call.
void AddCameraEffects(GameObject& camera, bool inLevelScene) {
  GraphicsLevel::AddCameraEffects(camera, pref::graphicsQuality.Get(), inLevelScene);
}

AutoGraphics& BuildAutoGraphics(Engine& engine) {
  return *engine.CreateObject("AutoGraphics").AddComponent<AutoGraphics>();
}

}  // namespace qv
