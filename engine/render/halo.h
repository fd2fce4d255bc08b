#pragma once
// The glow sprite around a pickup ("Halo"): a soft additive disc facing the
// camera at the object's position, `size` metres across, pulsing gently.
// Disabling the component hides it.

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace qv {

class Halo : public Behaviour {
  QV_COMPONENT("Halo")
 public:
  void DeclareFields(FieldList& fields) override;

  // The drawn size now, with the pulse applied at scaled time `time`.
  float SizeAt(double time) const;

  float size = 1.6f;
  Color color = Color::FromHex(0xFFC83D, 0.8f);
  // Share of the size the pulse adds and removes, and its period in seconds.
  float pulse = 0.08f;
  float pulsePeriod = 1.6f;
  Vec3 offset{0, 0, 0};
};

}  // namespace qv
