#pragma once
// The soft round shadow under the ball (drawn for the game's BlobShadow): a
// dark disc lying on the ground below the object, fading and growing with
// height. The ground is found by
// the probe the game installs (a physics ray cast); without one the shadow
// lies `fallbackDrop` below the object.

#include <functional>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace qv {

class DropShadow : public Behaviour {
  QV_COMPONENT("DropShadow")
 public:
  // From a world point straight down: the ground point and its normal, or false.
  using GroundProbe = std::function<bool(const Vec3& from, float maxDistance, Vec3& point, Vec3& normal)>;
  static void SetGroundProbe(GroundProbe probe);

  void DeclareFields(FieldList& fields) override;

  struct Placement {
    bool visible = false;
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 1, 0};
    float size = 0;
    float opacity = 0;
  };
  Placement Place() const;

  // Across, in metres: about two and a half times the ball's diameter (the
  // game's ball is 0.3 m), dark enough to read around the ball from the low
  // camera behind it, where the ball itself hides the shadow's core.
  float size = 0.75f;
  float opacity = 0.85f;
  float maxDistance = 12;
  float fallbackDrop = 0.5f;

 private:
  static GroundProbe& Probe();
};

}  // namespace qv
