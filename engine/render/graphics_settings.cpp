/*
 * Clamps the requested resolution to zero or more and looks the settings up on whichever engine is
 * current at each call.
 */
#include "engine/render/graphics_settings.h"

#include <algorithm>

#include "engine/core/assert.h"

namespace qv {

void GraphicsSettings::SetResolution(int width, int height) {
  resolutionWidth_ = std::max(width, 0);
  resolutionHeight_ = std::max(height, 0);
}

GraphicsSettings& Graphics::Get() {
  GraphicsSettings* settings = Engine::Current().GetSystem<GraphicsSettings>();
  QV_ASSERT(settings, "the host installs GraphicsSettings");
  return *settings;
}

}  // namespace qv
