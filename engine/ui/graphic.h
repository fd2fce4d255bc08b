#pragma once
// Something drawn on a canvas (an image, a text), with a colour and a flag
// saying whether it catches pointers. Hidden when its object is inactive, the
// component disabled, or a canvas above it disabled.

#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"

namespace qv {

class Canvas;

class Graphic : public Behaviour {
 public:
  void DeclareFields(FieldList& fields) override;

  RectTransform& rectTransform() const;
  // The nearest canvas above or at this object, or null.
  Canvas* canvas() const;
  // Active, enabled and on a canvas whose every canvas above is enabled.
  bool IsShown() const;
  bool IsRaycastable() const { return raycastTarget && IsShown(); }

  const Color& color() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  void SetAlpha(float alpha) { color_.a = alpha; }

  bool raycastTarget = true;

 protected:
  Color color_{1, 1, 1, 1};
};

}  // namespace qv
