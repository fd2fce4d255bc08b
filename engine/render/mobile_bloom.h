#pragma once
// The bloom image effect of a camera: bright parts of the frame (above
// FadeAmount, 0 .. 1) are blurred at quarter size over BlurAmount texels and
// added back, BloomAmount strong. Switched by the graphics level; off costs
// nothing.

#include "engine/scene/component.h"

namespace qv {

class MobileBloom : public Behaviour {
  QV_COMPONENT("MobileBloom")
 public:
  void DeclareFields(FieldList& fields) override;

  float BloomAmount = 0.5f;
  float BlurAmount = 1.5f;
  float FadeAmount = 0.85f;
};

}  // namespace qv
