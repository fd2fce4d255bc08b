/*
 * Works out the screen pixels per canvas unit, falling back to 1 for sizes or factors that are not
 * positive, since Canvas::ApplyScreen divides by the result.
 */
#include "engine/ui/canvas_scaler.h"

#include <cmath>

#include "engine/scene/game_object.h"

namespace qv {

CanvasScaler* CanvasScaler::AddJoystickScaler(GameObject& canvasObject) {
  // 1080 / 1920 is 0.5625, so the reference becomes 1280x720; match 0 then lets the width alone
  // decide.
  const float aspect = referenceCanvas.y / referenceCanvas.x;
  return canvasObject.AddComponent<CanvasScaler>(Vec2{joystickCanvasWidth, joystickCanvasWidth * aspect},
                                                 0.0f);
}

void CanvasScaler::DeclareFields(FieldList& fields) {
  fields.Add("referenceResolution", referenceResolution);
  fields.Add("matchWidthOrHeight", matchWidthOrHeight);
  fields.Add("scaleFactor", scaleFactor);
}

float CanvasScaler::ScaleWithScreenSize(Vec2 screen, Vec2 reference, float match) {
  if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
  const float logWidth = std::log2(screen.x / reference.x);
  const float logHeight = std::log2(screen.y / reference.y);
  const float t = Clamp01(match);
  // A 3840x1080 screen against 1920x1080 has logs 1 and 0; match 0.5 gives 2^0.5, about 1.41.
  return std::exp2(logWidth + (logHeight - logWidth) * t);
}

float CanvasScaler::ScaleFactor(Vec2 screen) const {
  if (scaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
  return ScaleWithScreenSize(screen, referenceResolution, matchWidthOrHeight);
}

}  // namespace qv
