/*
 * Turns a level number into a row of switches and pushes it to the camera's effects and the
 * engine's graphics settings. Row is the table that ApplyEffects reads, while AddCameraEffects
 * first makes sure the components exist and then goes through ApplyEffects. The drawing size is
 * set apart from these by ApplyResolution, which tests the level itself instead of reading the
 * row.
 */
#include "game/shell/graphics_level.h"

#include <cmath>

#include "engine/render/antialiasing.h"
#include "engine/render/brightness_contrast_gamma.h"
#include "engine/render/graphics_settings.h"
#include "engine/render/mobile_bloom.h"
#include "engine/scene/game_object.h"

namespace qv {

namespace {

constexpr int defaultLevel = 2;

template <class Effect>
void Switch(GameObject& camera, bool on) {
  // An effect the camera lacks is skipped, not added; adding is left to AddCameraEffects.
  if (auto* effect = camera.GetComponent<Effect>()) effect->SetEnabled(on);
}

int RoundedSide(int side) {
  // The division is done in float so that the result can round up: 1000 becomes 667, where integer
  // truncation would give 666.
  return static_cast<int>(std::lround(static_cast<float>(side) / GraphicsLevel::reductionFactor));
}

}  // namespace

GraphicsRow GraphicsLevel::Row(int level, bool inLevelScene) {
  if (!IsLevel(level)) level = defaultLevel;
  GraphicsRow row;
  row.reducedResolution = level == 1;
  row.bloom = level >= 3;
  row.antialiasing = level == 4;
  row.colorGrading = true;
  row.qualityPreset = level == 4 && inLevelScene ? 1 : 0;
  return row;
}

Resolution GraphicsLevel::Reduced(Resolution full) {
  return {RoundedSide(full.width), RoundedSide(full.height)};
}

void GraphicsLevel::AddCameraEffects(GameObject& camera, int level, bool inLevelScene) {
  if (!camera.GetComponent<BrightnessContrastGamma>()) camera.AddComponent<BrightnessContrastGamma>();
  if (!camera.GetComponent<MobileBloom>()) camera.AddComponent<MobileBloom>();
  if (!camera.GetComponent<Antialiasing>()) camera.AddComponent<Antialiasing>();
  // ApplyEffects returns early on an unknown level, which would leave the new effects unswitched,
  // so the default replaces it here.
  ApplyEffects(&camera, IsLevel(level) ? level : defaultLevel, inLevelScene);
}

void GraphicsLevel::ApplyEffects(GameObject* camera, int level, bool inLevelScene) {
  if (!IsLevel(level)) return;
  const GraphicsRow row = Row(level, inLevelScene);
  if (camera) {
    Switch<MobileBloom>(*camera, row.bloom);
    Switch<Antialiasing>(*camera, row.antialiasing);
    Switch<BrightnessContrastGamma>(*camera, row.colorGrading);
  }
  // Reached with a null camera too, so the preset can be set without one.
  Engine* engine = Engine::CurrentOrNull();
  if (auto* settings = engine ? engine->GetSystem<GraphicsSettings>() : nullptr) {
    settings->SetQualityLevel(row.qualityPreset);
  }
}

void GraphicsLevel::ApplyResolution(int level, Resolution full) {
  Engine* engine = Engine::CurrentOrNull();
  auto* settings = engine ? engine->GetSystem<GraphicsSettings>() : nullptr;
  if (!settings) return;
  const Resolution applied = level == 1 ? Reduced(full) : Resolution{};
  settings->SetResolution(applied.width, applied.height);
}

}  // namespace qv
