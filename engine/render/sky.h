#pragma once
// The sky gradient cameras clear to: zenith overhead, horizon at eye level,
// and a deeper tone below the horizon (the void under the course). The
// first enabled Sky found applies; MountainSky and CanyonSky give the two
// episodes' looks.

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace qv {

class Sky : public Behaviour {
  QV_COMPONENT("Sky")
 public:
  void DeclareFields(FieldList& fields) override;

  void SetMountains();
  void SetCanyon();

  Color zenith = Color::FromHex(0x4F9FE6);
  Color horizon = Color::FromHex(0xD3EAF8);
  Color below = Color::FromHex(0x9CC3E4);
  // Strength of the sun's disc and glow in the sky.
  float sunGlow = 1;
};

// The largest cosine between `direction` (unit length) and the view rays of
// the screen that `inverseViewProjection` maps from: 1 when the direction is
// on screen, less the farther it lies outside it.
float NearestCosineOnScreen(const Mat4& inverseViewProjection, const Vec3& direction);

}  // namespace qv
