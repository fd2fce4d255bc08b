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

  // Two samples smooth the course's long edges at half the memory of four.
  int samples = 2;
};

}  // namespace qv
