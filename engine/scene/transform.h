#pragma once
// Placement of a scene object in its parent's space, and the hierarchy.
// Owned by its scene object, which always has exactly one transform.

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace qv {

class Transform : public Component {
  QV_COMPONENT("Transform")
 public:
  ~Transform() override;
  void DeclareFields(FieldList& fields) override;

  Transform* parent() const { return parent_; }
  const std::vector<Transform*>& children() const { return children_; }
  std::size_t ChildCount() const { return children_.size(); }
  Transform* GetChild(std::size_t index) const { return children_.at(index); }
  // Direct child by name (any active state), or nullptr.
  Transform* FindChild(std::string_view name) const;
  bool IsDescendantOf(const Transform* ancestor) const;

  // Keeps the world placement by default; with keepWorld false the local
  // values stay as they are.
  void SetParent(Transform* parent, bool keepWorld = true);

  const Vec3& localPosition() const { return localPosition_; }
  const Quat& localRotation() const { return localRotation_; }
  const Vec3& localScale() const { return localScale_; }
  void SetLocalPosition(const Vec3& p);
  void SetLocalRotation(const Quat& r);
  void SetLocalScale(const Vec3& s);
  Vec3 localEulerAngles() const { return EulerAngles(localRotation_); }
  void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(EulerRotation(degrees)); }

  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossyScale() const;
  void SetPosition(const Vec3& p);
  void SetRotation(const Quat& r);
  Vec3 eulerAngles() const { return EulerAngles(rotation()); }
  void SetEulerAngles(const Vec3& degrees) { SetRotation(EulerRotation(degrees)); }
  void SetPositionAndRotation(const Vec3& p, const Quat& r);

  Vec3 forward() const { return rotation() * Forward; }
  Vec3 right() const { return rotation() * Right; }
  Vec3 up() const { return rotation() * Up; }

  Mat4 LocalToWorld() const;
  Mat4 WorldToLocal() const;
  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;
  Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }
  Vec3 InverseTransformDirection(const Vec3& world) const { return glm::inverse(rotation()) * world; }

  // Rotates about an axis in world space (or local with worldSpace false).
  void Rotate(const Vec3& eulerDegrees, bool worldSpace = false);
  void LookAt(const Vec3& worldTarget, const Vec3& worldUp = Up);

  // Grows whenever this transform or any ancestor is moved, rotated, scaled
  // or reparented; physics compares it to see if code moved a body.
  std::uint64_t WorldStamp() const;

 protected:
  virtual void OnPlacementChanged() {}

 private:
  void Touch();
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1, 1, 1};
  std::uint64_t stamp_ = 1;
};

}  // namespace qv
