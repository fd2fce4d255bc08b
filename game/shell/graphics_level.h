#pragma once
// What each graphics level (1 lowest … 4 highest) switches: the camera's
// bloom, anti-aliasing and colour grading, the engine's quality preset and
// whether the frame is drawn at the reduced resolution. Used by the settings
// screen and by the automatic quality choice; holds no state.

#include "engine/core/engine.h"

namespace qv {

struct GraphicsRow {
  bool reducedResolution = false;
  bool bloom = false;
  bool antialiasing = false;
  bool colorGrading = true;
  int qualityPreset = 0;
};

struct Resolution {
  int width = 0;
  int height = 0;
  bool operator==(const Resolution&) const = default;
};

class GraphicsLevel {
 public:
  static constexpr int lowest = 1;
  static constexpr int highest = 4;
  static constexpr float reductionFactor = 1.5f;

  static bool IsLevel(int level) { return level >= lowest && level <= highest; }
  // The row of `level`; the top level uses the richer preset only in a level
  // scene. Levels outside 1 … 4 give the row of level 2.
  static GraphicsRow Row(int level, bool inLevelScene);
  // Each side divided by 1.5, rounded to the nearest pixel.
  static Resolution Reduced(Resolution full);

  // Gives the camera the three image effects, switched for `level`.
  static void AddCameraEffects(GameObject& camera, int level, bool inLevelScene);
  // Switches the camera's effects and the engine preset for `level`; a
  // level outside 1 … 4 changes nothing. The preset is skipped on an
  // engine without graphics settings (headless tests).
  static void ApplyEffects(GameObject* camera, int level, bool inLevelScene);
  // Draws at the reduced size for level 1, else at the full screen size.
  static void ApplyResolution(int level, Resolution full);
};

}  // namespace qv
