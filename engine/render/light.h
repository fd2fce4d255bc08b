#pragma once
// The sun and the ambient light of the scene: one directional light shining
// along its transform's forward, and an ambient term blended from a sky
// colour (on faces looking up) to a ground colour (looking down). The first
// enabled Light found is used; without one the renderer uses a default sun.

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace qv {

class Light : public Behaviour {
  QV_COMPONENT("Light")
 public:
  void DeclareFields(FieldList& fields) override;

  Color color{1.0f, 0.94f, 0.84f, 1};
  float intensity = 0.64f;
  Color ambientSky{0.52f, 0.55f, 0.60f, 1};
  Color ambientGround{0.36f, 0.34f, 0.32f, 1};
};

}  // namespace qv
