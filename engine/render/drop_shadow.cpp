/*
 * Places the shadow from the object's height above the ground, found by a probe shared by all
 * shadows.
 */
#include "engine/render/drop_shadow.h"

#include <algorithm>

#include "engine/scene/transform.h"

namespace qv {

DropShadow::GroundProbe& DropShadow::Probe() {
  static GroundProbe probe;
  return probe;
}

void DropShadow::SetGroundProbe(GroundProbe probe) { Probe() = std::move(probe); }

void DropShadow::DeclareFields(FieldList& fields) {
  fields.Add("size", size);
  fields.Add("opacity", opacity);
  fields.Add("maxDistance", maxDistance);
  fields.Add("fallbackDrop", fallbackDrop);
}

DropShadow::Placement DropShadow::Place() const {
  Placement p;
  const Vec3 from = transform().position();
  if (Probe()) {
    // Without ground in reach, the placement stays invisible.
    if (!Probe()(from, maxDistance, p.point, p.normal)) return p;
  } else {
    p.point = from - Vec3(0, fallbackDrop, 0);
  }
  const float height = std::max(from.y - p.point.y, 0.0f);
  // At 6 of 12 metres fade is 0.5: the disc is 1.3 times as wide at a quarter of its opacity.
  const float fade = 1 - std::clamp(height / maxDistance, 0.0f, 1.0f);
  p.visible = fade > 0;
  p.size = size * (1 + 0.6f * (1 - fade));
  p.opacity = opacity * fade * fade;
  return p;
}

}  // namespace qv
