#pragma once
// Fits an interface container into the screen's safe area (the part free of
// notches and rounded corners) when it is created; a later change of the
// safe area is not followed. Sits on any object of the scene that owns the
// container.

#include "engine/input/screen.h"
#include "engine/scene/component.h"

namespace qv {

class RectTransform;

class ScreenSafeArea : public Behaviour {
  QV_COMPONENT("ScreenSafeArea")

 public:
  // `area` in screen pixels: the container's anchors become its corners as
  // fractions of the screen.
  void ApplySafeArea(const Rect& area);

  void DeclareFields(FieldList& fields) override;
  void OnCreate() override;

  Handle<RectTransform> rectSafeArea;
  // The safe area last applied; empty until then.
  Rect lastSafeArea{};
};

}  // namespace qv
