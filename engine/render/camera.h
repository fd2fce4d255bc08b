#pragma once
// A view into the world: vertical field of view in degrees, clip planes,
// and what lies behind everything (the sky gradient, or a plain clear
// colour). The main camera is the one on the object tagged "MainCamera".
// Left-handed: it looks along its transform's forward (+z).

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace qv {

class Camera : public Behaviour {
  QV_COMPONENT("Camera")
 public:
  enum class Clear { Sky, SolidColor };

  void DeclareFields(FieldList& fields) override;

  // The camera tagged "MainCamera" on an active object, else any enabled camera.
  static Camera* Main();

  Mat4 ViewMatrix() const;
  Mat4 ProjectionMatrix(float aspect) const;
  // Screen pixels (origin bottom-left) of a world point; z is the distance
  // along the view, negative behind the camera.
  Vec3 WorldToScreenPoint(const Vec3& world, Vec2 screen) const;

  float fieldOfView = 60;
  float nearClip = 0.3f;
  float farClip = 1000;
  Clear clearFlags = Clear::Sky;
  Color backgroundColor{0.31f, 0.62f, 0.9f, 1};
};

}  // namespace qv
