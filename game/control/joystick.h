#pragma once
// The floating on-screen joystick of the level's interface, on its touch
// zone: where a finger goes down the base jumps under it, and dragging moves
// the knob within the base. Its output, a vector in the unit disc, is read by
// the ball's controller and the level camera. Owned by the level's HUD canvas.

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_handlers.h"
#include "game/control/controller.h"

namespace qv {

class RectTransform;

class Joystick : public Behaviour,
                 public JoystickAxes,
                 public IPointerDownHandler,
                 public IDragHandler,
                 public IPointerUpHandler {
  QV_COMPONENT("Joystick")
 public:
  // Distances are measured on a canvas this many units wide.
  static constexpr float canvasWidth = 1280;
  // The touch zone while no finger holds the joystick.
  static constexpr Vec2 idleZoneSize{600, 600};
  // Where the base waits, as an anchored position.
  static constexpr Vec2 restPosition{50, -50};

  void DeclareFields(FieldList& fields) override;

  float Horizontal() const override { return inputVector.x; }
  float Vertical() const override { return inputVector.y; }

  // Output to zero, knob centred, base back at rest, the zone full size.
  void ResetJoystick();
  void SetScreenResolution(float width) { screenWidth = width; }

  void OnPointerDown(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;

  // The output for a drag of `offset` interface units over a base
  // `baseWidth` units wide: linear up to the base's radius, then length 1.
  static Vec2 InputFor(Vec2 offset, float baseWidth);

  Handle<RectTransform> background;
  Handle<RectTransform> handle;
  // How far the knob travels, as a share of the base's radius (0 … 2).
  float handleLimit = 1;
  Vec2 inputVector{0, 0};
  // Screen pixels where the present touch went down.
  Vec2 joystickCenter{0, 0};
  // Pixels; 0 until the settings apply a resolution, and then drags give nothing.
  float screenWidth = 0;

 private:
  RectTransform* Zone() const;
};

}  // namespace qv
