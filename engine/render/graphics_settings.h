#pragma once
// What the game chooses about drawing, headless or not: the engine quality
// preset (0 or 1) and the resolution the frame is drawn at (zero for the
// full screen; the window still fills the screen, scaled). One per engine,
// installed by the host; the renderer reads it every frame. `Graphics` is
// the game's static way in.

#include "engine/core/engine.h"

namespace qv {

class GraphicsSettings : public EngineSystem {
 public:
  void SetQualityLevel(int level) { qualityLevel_ = level >= 1 ? 1 : 0; }
  int qualityLevel() const { return qualityLevel_; }
  void SetResolution(int width, int height);
  int resolutionWidth() const { return resolutionWidth_; }
  int resolutionHeight() const { return resolutionHeight_; }

 private:
  int qualityLevel_ = 0;
  int resolutionWidth_ = 0;
  int resolutionHeight_ = 0;
};

class Graphics {
 public:
  // Needs GraphicsSettings on the current engine.
  static GraphicsSettings& Get();
  static void SetQualityLevel(int level) { Get().SetQualityLevel(level); }
  static int qualityLevel() { return Get().qualityLevel(); }
  static void SetResolution(int width, int height) { Get().SetResolution(width, height); }
};

}  // namespace qv
