#pragma once
// A horizontal slider from minValue (left edge of its rectangle) to maxValue
// (right edge). Pressing or dragging sets the value under the finger; with
// wholeNumbers the value is rounded. onValueChanged gets the slider whenever
// the value really changes.

#include "engine/ui/pointer_handlers.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace qv {

class Slider : public Selectable, public IPointerDownHandler, public IDragHandler {
  QV_COMPONENT("Slider")
 public:
  void DeclareFields(FieldList& fields) override;

  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  bool wholeNumbers() const { return wholeNumbers_; }
  float value() const { return value_; }
  // Each of these brings the value back into range (and notifies if it moved).
  void SetMinValue(float min);
  void SetMaxValue(float max);
  void SetWholeNumbers(bool whole);
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  // 0 at minValue, 1 at maxValue.
  float normalizedValue() const;
  void SetNormalizedValue(float fraction);

  void OnPointerDown(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;

  UiEvent<Slider&> onValueChanged;

 private:
  float Constrain(float value) const;
  void Set(float value, bool notify);
  void SetFromScreenPoint(Vec2 point);

  float minValue_ = 0;
  float maxValue_ = 1;
  bool wholeNumbers_ = false;
  float value_ = 0;
};

}  // namespace qv
