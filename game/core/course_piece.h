#pragma once
// A static piece of the course (road, platform, ramp, wall) described by its
// shape and size alone: on creation it dresses itself with the course look
// (stone top, darker sides, thin edge trims) and a matching collider, so a
// level file says {"CoursePiece": {"size": [3, 0.3, 20]}} and nothing more.

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace qv {

class CoursePiece : public Behaviour {
  QV_COMPONENT("CoursePiece")
 public:
  enum class Shape { Box, Ramp };

  void DeclareFields(FieldList& fields) override;
  void OnCreate() override;

  Shape shape = Shape::Box;
  Vec3 size{3, 0.3f, 10};  // a ramp rises towards +z over its length
  std::string topMaterial = "road";
  std::string sideMaterial = "roadSide";
  std::string trimMaterial = "trim";
  bool trims = true;
  float friction = 0.6f;

  // The corners of a ramp of `size`, centred like the mesh generator's.
  static std::vector<Vec3> RampCorners(const Vec3& size);

 private:
  void DressBox();
  void DressRamp();
};

}  // namespace qv
