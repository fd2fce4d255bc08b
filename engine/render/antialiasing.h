#pragma once
// Multisample anti-aliasing of a camera: while enabled the frame is drawn
// with `samples` samples per pixel and resolved. Switched by the graphics
// level; off draws single-sampled.

#include "engine/scene/component.h"

namespace qv {

class Antialiasing : public Behaviour {
  QV_COMPONENT("Antialiasing")
 public:
  void DeclareFields(FieldList& fields) override;

  int samples = 4;
};

}  // namespace qv
