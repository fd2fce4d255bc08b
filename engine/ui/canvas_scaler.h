#pragma once
// How a canvas turns screen pixels into interface units: at a constant factor,
// or scaled with the screen from a reference resolution, blending between
// matching the width (0) and the height (1) in log space so that halving one
// side and doubling the other cancels out at 0.5.

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace qv {

class GameObject;

class CanvasScaler : public Component {
  QV_COMPONENT("CanvasScaler")
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  static constexpr Vec2 referenceCanvas{1920, 1080};
  // The joystick measures in a canvas this many units wide, whatever the height.
  static constexpr float joystickCanvasWidth = 1280;

  // Scaled with the screen; matching the height keeps the reference canvas
  // 1080 units tall, so a panel moved by 1080 units leaves any screen.
  CanvasScaler() = default;
  CanvasScaler(Vec2 reference, float match) : referenceResolution(reference), matchWidthOrHeight(match) {}
  // Units as wide as the joystick expects.
  static CanvasScaler* AddJoystickScaler(GameObject& canvasObject);

  void DeclareFields(FieldList& fields) override;

  static float ScaleWithScreenSize(Vec2 screen, Vec2 reference, float match);
  float ScaleFactor(Vec2 screen) const;

  ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution = referenceCanvas;
  float matchWidthOrHeight = 1;
  // Constant pixel size only.
  float scaleFactor = 1;
};

}  // namespace qv
