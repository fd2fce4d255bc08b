/*
 * Derives an element's size, rectangle and local position from its parent's rectangle, and turns
 * an outside move of the local position back into an anchored position. Setters store their value
 * and let ApplyPosition write the local position; those that affect size or pivot also descend
 * through the children with RefreshLayout. OnPlacementChanged takes the moves made elsewhere:
 * applying_ tells them from the element's own writes, and the synced fields hold the last state on
 * which both positions agreed. Size is computed on each request by walking up the parents.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <typeinfo>

#include "engine/scene/game_object.h"

namespace qv {
namespace {
// Layout runs every frame over every element; an exact type test is much
// cheaper than a failing dynamic_cast and covers nearly every transform.
const RectTransform* AsRect(const Transform* t) {
  if (!t) return nullptr;
  if (typeid(*t) == typeid(RectTransform)) return static_cast<const RectTransform*>(t);
  if (typeid(*t) == typeid(Transform)) return nullptr;
  return dynamic_cast<const RectTransform*>(t);
}
std::uint64_t layoutChanges = 0;

}  // namespace

RectTransform::RectTransform() { ++layoutChanges; }
RectTransform::~RectTransform() { ++layoutChanges; }
std::uint64_t RectTransform::LayoutChanges() { return layoutChanges; }

void RectTransform::DeclareFields(FieldList& fields) {
  // Whoever asks for the fields may write them.
  ++layoutChanges;
  Transform::DeclareFields(fields);
  fields.Add("anchorMin", anchorMin_);
  fields.Add("anchorMax", anchorMax_);
  fields.Add("pivot", pivot_);
  fields.Add("anchoredPosition", anchoredPosition_);
  fields.Add("sizeDelta", sizeDelta_);
}

void RectTransform::SetAnchorMin(const Vec2& anchor) { SetAnchors(anchor, anchorMax_); }
void RectTransform::SetAnchorMax(const Vec2& anchor) { SetAnchors(anchorMin_, anchor); }

void RectTransform::SetAnchors(const Vec2& min, const Vec2& max) {
  anchorMin_ = min;
  anchorMax_ = max;
  RefreshLayout();
}

void RectTransform::SetPivot(const Vec2& pivot) {
  pivot_ = pivot;
  // Children measure from this element's corner, which sits at -pivot * size, so a new pivot moves
  // their reference points too.
  RefreshLayout();
}

void RectTransform::SetAnchoredPosition(const Vec2& position) {
  // Size and pivot stay as they are, so the children's references remain valid and no descent is
  // needed.
  anchoredPosition_ = position;
  ApplyPosition();
}

void RectTransform::SetSizeDelta(const Vec2& size) {
  sizeDelta_ = size;
  RefreshLayout();
}

Vec2 RectTransform::ParentSize() const {
  const RectTransform* parentRect = AsRect(parent());
  return parentRect ? parentRect->size() : Vec2{0, 0};
}

// In a parent 400 wide, anchors at 0.25 and 0.75 with a size delta of -20 give 400 * 0.5 - 20 =
// 180. Equal anchors leave the size delta as the whole size.
Vec2 RectTransform::size() const { return ParentSize() * (anchorMax_ - anchorMin_) + sizeDelta_; }

Rect RectTransform::rect() const {
  const Vec2 extent = size();
  const Vec2 corner = -pivot_ * extent;
  return {corner.x, corner.y, extent.x, extent.y};
}

Vec2 RectTransform::AnchorReference() const {
  const RectTransform* parentRect = AsRect(parent());
  if (!parentRect) return {0, 0};
  const Vec2 parentSize = parentRect->size();
  const Vec2 parentCorner = -parentRect->pivot() * parentSize;
  // The element's own pivot picks the point between its anchors. In a parent 400 wide with pivot
  // 0.5 the left edge is at -200, so anchors 0 and 1 with an own pivot of 0.25 give -200 + 400 *
  // 0.25 = -100.
  return parentCorner + parentSize * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
  const Rect r = rect();
  const Mat4 toWorld = LocalToWorld();
  auto corner = [&](float x, float y) { return Vec3(toWorld * Vec4(x, y, 0, 1)); };
  return {corner(r.x, r.y), corner(r.x, r.y + r.height), corner(r.x + r.width, r.y + r.height),
          corner(r.x + r.width, r.y)};
}

Rect RectTransform::ScreenRect() const {
  const auto corners = GetWorldCorners();
  Vec2 low{corners[0]}, high{corners[0]};
  for (const Vec3& c : corners) {
    low = glm::min(low, Vec2(c));
    high = glm::max(high, Vec2(c));
  }
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

Vec3 RectTransform::WorldCenter() const {
  const Rect r = rect();
  return TransformPoint(Vec3(r.center(), 0));
}

bool RectTransform::ContainsScreenPoint(Vec2 point) const {
  // Screen space canvases lie in the z = 0 plane of the screen, so the point
  // is taken along the view direction onto the element's plane.
  const Mat4 toLocal = WorldToLocal();
  const Vec3 origin = Vec3(toLocal * Vec4(point, 0, 1));
  const Vec3 direction = Vec3(toLocal * Vec4(0, 0, 1, 0));
  Vec2 local{origin};
  if (std::abs(direction.z) > 1e-6f) {
    // Solves origin.z + t * direction.z = 0, the point where the view line meets the element's
    // plane; the test above keeps the divisor away from zero.
    const float t = -origin.z / direction.z;
    local = Vec2(origin + direction * t);
  } else if (std::abs(origin.z) > 1e-4f) {
    return false;  // seen edge-on
  }
  return rect().Contains(local);
}

void RectTransform::ApplyPosition() {
  const Vec2 wanted = AnchorReference() + anchoredPosition_;
  const Vec3& local = localPosition();
  if (Vec2(local) != wanted) {
    // The write can come back through OnPlacementChanged, which must not derive the anchored
    // position anew from it.
    applying_ = true;
    SetLocalPosition({wanted, local.z});
    applying_ = false;
  }
  // Recorded even when nothing was written, so that the next outside move is judged against the
  // present parent.
  syncedParent_ = parent();
  syncedLocal_ = localPosition();
}

void RectTransform::RefreshChildren() {
  for (Transform* child : children()) {
    // A plain Transform child ends the descent: elements under it have no parent rectangle, so
    // their reference stays at zero.
    if (const RectTransform* rectChild = AsRect(child))
      const_cast<RectTransform*>(rectChild)->RefreshLayout();
  }
}

void RectTransform::RefreshLayout() {
  ApplyPosition();
  RefreshChildren();
}

void RectTransform::OnPlacementChanged() {
  if (applying_) return;
  if (parent() != syncedParent_ && localPosition() == syncedLocal_) {
    // Reparented keeping local values: the anchored position stays and the
    // element takes its place in the new parent.
    ApplyPosition();
    return;
  }
  // The inverse of ApplyPosition: a local x of 30 with the reference at -100 gives an anchored x
  // of 130.
  anchoredPosition_ = Vec2(localPosition()) - AnchorReference();
  syncedParent_ = parent();
  syncedLocal_ = localPosition();
}

}  // namespace qv
