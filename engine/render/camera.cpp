/*
 * Picks the main camera and builds the matrices that take world points to the screen.
 * WorldToScreenPoint chains the view and projection matrices, both computed afresh from the
 * transform and fields on each call.
 */
#include "engine/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/engine.h"
#include "engine/scene/transform.h"

namespace qv {
namespace {
// In the order of the values of Camera::Clear.
const std::vector<std::string_view> clearNames = {"Sky", "SolidColor"};
}

void Camera::DeclareFields(FieldList& fields) {
  fields.Add("fieldOfView", fieldOfView);
  fields.Add("nearClip", nearClip);
  fields.Add("farClip", farClip);
  fields.AddEnum("clearFlags", clearFlags, clearNames);
  fields.Add("backgroundColor", backgroundColor);
}

Camera* Camera::Main() {
  Engine* engine = Engine::CurrentOrNull();
  if (!engine) return nullptr;
  for (GameObject* object : engine->FindAllWithTag("MainCamera")) {
    // A tagged object whose camera is missing or disabled is passed over.
    if (auto* camera = object->GetComponent<Camera>(); camera && camera->enabled()) return camera;
  }
  for (Camera* camera : engine->FindObjectsOfType<Camera>()) {
    if (camera->enabled()) return camera;
  }
  return nullptr;
}

Mat4 Camera::ViewMatrix() const {
  const Vec3 eye = transform().position();
  const Quat rotation = transform().rotation();
  return glm::lookAtLH(eye, eye + rotation * Forward, rotation * Up);
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
  // An aspect that is not positive, or NaN from a 0 × 0 screen, counts as square.
  return glm::perspectiveLH_NO(fieldOfView * Deg2Rad, aspect > 0 ? aspect : 1.0f, nearClip, farClip);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world, Vec2 screen) const {
  const Vec4 clip = ProjectionMatrix(screen.x / screen.y) * ViewMatrix() * Vec4(world, 1);
  const Vec3 view = Vec3(ViewMatrix() * Vec4(world, 1));
  // A point level with the eye has no projection, so only its depth is returned.
  if (clip.w == 0) return {0, 0, view.z};
  const Vec3 ndc = Vec3(clip) / clip.w;
  // Maps -1 .. 1 to pixels: ndc.x = 0.5 on an 800 pixel width gives 600.
  return {(ndc.x * 0.5f + 0.5f) * screen.x, (ndc.y * 0.5f + 0.5f) * screen.y, view.z};
}

}  // namespace qv
