/*
 * Keeps each placement as local position, rotation and scale, and works out world values on demand
 * by walking up the parent links, with nothing cached. World setters convert into the parent's
 * space and go through the local setters, which end in Touch. Touch draws a new stamp from one
 * counter shared by all transforms, which lets WorldStamp show a change anywhere between a
 * transform and its root.
 */
#include "engine/scene/transform.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace qv {
namespace {
std::uint64_t& PlacementCounter() {
  static std::uint64_t counter = 1;
  return counter;
}
// A zero divisor leaves the component undivided: 6 over 2 gives 3, but 6 over 0 gives 6, so no
// infinity enters a local scale.
Vec3 SafeDivide(const Vec3& a, const Vec3& b) {
  auto one = [](float x, float y) { return y != 0 ? x / y : x; };
  return {one(a.x, b.x), one(a.y, b.y), one(a.z, b.z)};
}
}  // namespace

Transform::~Transform() {
  // Unlink both ways, or the parent and the children would keep pointers to a destroyed transform.
  // The children become roots with their local values unchanged.
  if (parent_) std::erase(parent_->children_, this);
  for (Transform* child : children_) child->parent_ = nullptr;
}

void Transform::DeclareFields(FieldList& fields) {
  fields.Add("localPosition", localPosition_);
  fields.Add("localScale", localScale_);
}

Transform* Transform::FindChild(std::string_view name) const {
  for (Transform* child : children_) {
    if (child->gameObject().name() == name) return child;
  }
  return nullptr;
}

bool Transform::IsDescendantOf(const Transform* ancestor) const {
  // The walk starts at this transform, so it counts as its own descendant; SetParent relies on
  // that to reject a transform as its own parent.
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == ancestor) return true;
  }
  return false;
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
  if (parent == parent_) return;
  QV_ASSERT(!parent || !parent->IsDescendantOf(this), "a transform cannot become its own descendant");
  // The world values are computed through parent_, so they must be read before the links change,
  // as must the active state.
  const Vec3 worldPosition = position();
  const Quat worldRotation = rotation();
  const Vec3 worldScale = lossyScale();
  GameObject& object = gameObject();
  const bool wasActive = object.activeInHierarchy();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (keepWorld) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition;
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * worldRotation) : worldRotation;
    localScale_ = parent_ ? SafeDivide(worldScale, parent_->lossyScale()) : worldScale;
  }
  Touch();
  object.engine().ObjectActivationChanged(object, wasActive);
}

void Transform::SetLocalPosition(const Vec3& p) {
  localPosition_ = p;
  Touch();
}
void Transform::SetLocalRotation(const Quat& r) {
  // Normalized here so that rounding from repeated turns does not build up in the stored rotation.
  localRotation_ = glm::normalize(r);
  Touch();
}
void Transform::SetLocalScale(const Vec3& s) {
  localScale_ = s;
  Touch();
}

Vec3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }
Quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }
Vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Transform::SetPosition(const Vec3& p) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }
void Transform::SetRotation(const Quat& r) { SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * r : r); }
void Transform::SetPositionAndRotation(const Vec3& p, const Quat& r) {
  SetPosition(p);
  SetRotation(r);
}

Mat4 Transform::LocalToWorld() const {
  const Mat4 local = TrsMatrix(localPosition_, localRotation_, localScale_);
  return parent_ ? parent_->LocalToWorld() * local : local;
}
Mat4 Transform::WorldToLocal() const { return glm::inverse(LocalToWorld()); }
Vec3 Transform::TransformPoint(const Vec3& local) const { return Vec3(LocalToWorld() * Vec4(local, 1)); }
Vec3 Transform::InverseTransformPoint(const Vec3& world) const { return Vec3(WorldToLocal() * Vec4(world, 1)); }

void Transform::Rotate(const Vec3& eulerDegrees, bool worldSpace) {
  const Quat turn = EulerRotation(eulerDegrees);
  if (worldSpace) {
    // A turn multiplied on the left acts about the world axes, on the right about the object's own
    // axes.
    SetRotation(turn * rotation());
  } else {
    SetLocalRotation(localRotation_ * turn);
  }
}

void Transform::LookAt(const Vec3& worldTarget, const Vec3& worldUp) {
  const Vec3 direction = worldTarget - position();
  // A target at the transform's own position gives no direction, so the rotation stays as it is.
  if (glm::length(direction) < 1e-6f) return;
  SetRotation(LookRotation(direction, worldUp));
}

std::uint64_t Transform::WorldStamp() const {
  std::uint64_t stamp = 0;
  // Stamps of 5 here and 9 on the parent give 9. The next Touch of either takes a number above
  // every earlier one, so the maximum grows.
  for (const Transform* t = this; t; t = t->parent_) stamp = std::max(stamp, t->stamp_);
  return stamp;
}

void Transform::Touch() {
  stamp_ = ++PlacementCounter();
  // Only this transform is told; its children can notice the change through WorldStamp.
  OnPlacementChanged();
}

}  // namespace qv
