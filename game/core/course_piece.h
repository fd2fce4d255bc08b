#pragma once
// A static piece of the course (road, platform, ramp, curve, wall) described
// by its shape and size alone: on creation it dresses itself with the course
// look (stone top, darker sides, thin edge trims) and a matching collider, so
// a level file says {"CoursePiece": {"size": [3, 0.3, 20]}} and nothing more.
// A curve, {"shape": "curve", "size": [3, 0.3, 12], "radius": 6}, is a road
// 3 wide whose centre line runs 12 metres along an arc of radius 6: it starts
// at the object's origin heading along +z and bends to the right (+x) for a
// positive radius, to the left for a negative one.

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "game/scenes/load_check.h"

namespace qv {

class CoursePiece : public Behaviour, public LoadCheck {
  QV_COMPONENT("CoursePiece")
 public:
  enum class Shape { Box, Ramp, Curve };

  void DeclareFields(FieldList& fields) override;
  void OnCreate() override;
  bool Validate(std::string& field, std::string& reason) const override;

  Shape shape = Shape::Box;
  Vec3 size{3, 0.3f, 10};  // a ramp rises towards +z over its length
  float radius = 0;        // a curve's, signed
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
  void DressCurve();
};

}  // namespace qv
