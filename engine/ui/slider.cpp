/*
 * Turns presses and drags into a value: the screen point is taken into local space, becomes a
 * fraction of the width and then a value between the limits. The setters all end in Set, which
 * constrains the value, stops if it is unchanged, and stores it before notifying, so a handler
 * reads the new one.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

namespace qv {

void Slider::DeclareFields(FieldList& fields) {
  Selectable::DeclareFields(fields);
  fields.Add("minValue", minValue_);
  fields.Add("maxValue", maxValue_);
  fields.Add("wholeNumbers", wholeNumbers_);
  fields.Add("value", value_);
}

float Slider::Constrain(float value) const {
  // std::clamp needs ordered bounds, and the limits may be given in reverse.
  const float low = std::min(minValue_, maxValue_);
  const float high = std::max(minValue_, maxValue_);
  value = std::clamp(value, low, high);
  return wholeNumbers_ ? std::round(value) : value;
}

void Slider::Set(float value, bool notify) {
  const float constrained = Constrain(value);
  if (constrained == value_) return;
  value_ = constrained;
  if (notify) onValueChanged.Invoke(*this);
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::SetMinValue(float min) {
  minValue_ = min;
  Set(value_, true);
}

void Slider::SetMaxValue(float max) {
  maxValue_ = max;
  Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
  wholeNumbers_ = whole;
  Set(value_, true);
}

float Slider::normalizedValue() const {
  // Equal limits would divide by zero.
  if (maxValue_ == minValue_) return 0;
  return (value_ - minValue_) / (maxValue_ - minValue_);
}

void Slider::SetNormalizedValue(float fraction) {
  // Reversed limits work too: from 10 to 0, a fraction of 0.25 gives 10 - 10 * 0.25 = 7.5.
  SetValue(minValue_ + (maxValue_ - minValue_) * Clamp01(fraction));
}

void Slider::SetFromScreenPoint(Vec2 point) {
  const auto* rect = dynamic_cast<const RectTransform*>(&transform());
  if (!rect) return;
  const Rect area = rect->rect();
  if (area.width <= 0) return;
  const Vec3 local = rect->InverseTransformPoint(Vec3(point, 0));
  // A finger dragged past an edge gives a fraction outside 0 .. 1, which the clamp turns into the
  // nearer limit.
  SetNormalizedValue((local.x - area.x) / area.width);
}

void Slider::OnPointerDown(const PointerEventData& data) {
  if (IsInteractable()) SetFromScreenPoint(data.position);
}

void Slider::OnDrag(const PointerEventData& data) {
  if (IsInteractable()) SetFromScreenPoint(data.position);
}

}  // namespace qv
