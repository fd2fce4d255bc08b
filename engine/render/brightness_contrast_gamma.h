#pragma once
// The colour-grading image effect of a camera: each rendered frame is
// redrawn with brightness (a factor), contrast (about mid grey), a factor per
// channel and gamma. All 1 leaves the picture as it is. Switched on and off
// by the graphics level; off costs nothing.

#include "engine/scene/component.h"

namespace qv {

class BrightnessContrastGamma : public Behaviour {
  QV_COMPONENT("BrightnessContrastGamma")
 public:
  void DeclareFields(FieldList& fields) override;

  float brightness = 1;
  float contrast = 1;
  float redColor = 1;
  float greenColor = 1;
  float blueColor = 1;
  float gamma = 1;
};

}  // namespace qv
