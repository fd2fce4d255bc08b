#pragma once
// Distance fog of the scene: linear from `start` to full at `end` metres
// from the camera, towards `color` (the sky's horizon when `useHorizon`).
// The first enabled Fog found applies; none means no fog.

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace qv {

class Fog : public Behaviour {
  QV_COMPONENT("Fog")
 public:
  void DeclareFields(FieldList& fields) override;

  float start = 40;
  float end = 250;
  bool useHorizon = true;
  Color color{0.83f, 0.92f, 0.97f, 1};
};

}  // namespace qv
