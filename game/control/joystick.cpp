#include "game/control/joystick.h"

#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

namespace qv {

void Joystick::DeclareFields(FieldList& fields) {
  fields.Add("background", background);
  fields.Add("handle", handle);
  fields.Add("handleLimit", handleLimit);
  fields.Add("inputVector", inputVector);
  fields.Add("joystickCenter", joystickCenter);
  fields.Add("screenWidth", screenWidth);
}

RectTransform* Joystick::Zone() const { return dynamic_cast<RectTransform*>(&transform()); }

Vec2 Joystick::InputFor(Vec2 offset, float baseWidth) {
  const float radius = baseWidth / 2;
  const float distance = glm::length(offset);
  if (distance <= radius && radius > 0) return offset / radius;
  // Beyond the rim the direction is kept at full length; a base of no size
  // has no rim, so any movement at all is full deflection.
  if (distance > 0) return offset / distance;
  return {0, 0};
}

void Joystick::OnPointerDown(const PointerEventData& data) {
  // Shrinking the zone first lets a second finger reach what lies under it.
  if (RectTransform* zone = Zone()) zone->SetSizeDelta({0, 0});
  if (RectTransform* base = background.Get()) base->SetPosition({data.position, base->position().z});
  if (RectTransform* knob = handle.Get()) knob->SetAnchoredPosition({0, 0});
  joystickCenter = data.position;
}

void Joystick::OnDrag(const PointerEventData& data) {
  RectTransform* base = background.Get();
  if (!base) return;
  const float baseWidth = base->sizeDelta().x;
  if (screenWidth > 0) {
    const Vec2 offset = (data.position - joystickCenter) * canvasWidth / screenWidth;
    inputVector = InputFor(offset, baseWidth);
  } else {
    inputVector = {0, 0};
  }
  if (RectTransform* knob = handle.Get()) knob->SetAnchoredPosition(inputVector * baseWidth / 2.0f * handleLimit);
}

void Joystick::OnPointerUp(const PointerEventData&) { ResetJoystick(); }

void Joystick::ResetJoystick() {
  inputVector = {0, 0};
  if (RectTransform* knob = handle.Get()) knob->SetAnchoredPosition({0, 0});
  if (RectTransform* base = background.Get()) base->SetAnchoredPosition(restPosition);
  if (RectTransform* zone = Zone()) zone->SetSizeDelta(idleZoneSize);
}

}  // namespace qv
