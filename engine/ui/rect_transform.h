#pragma once
// Placement of an interface element in its parent's rectangle: anchors
// (fractions of the parent's rectangle), pivot (fraction of its own), the
// anchored position (pivot relative to the anchors' reference point) and the
// size delta (size beyond what the anchors span). The local position is kept
// in step: moving one moves the other. Under a screen-space canvas world
// coordinates are screen pixels (origin bottom-left, y up).

#include <array>
#include <cstdint>

#include "engine/input/screen.h"
#include "engine/scene/transform.h"

namespace qv {

class RectTransform : public Transform {
  QV_COMPONENT("RectTransform")
 public:
  RectTransform();
  ~RectTransform() override;
  void DeclareFields(FieldList& fields) override;
  // Counts what a layout pass over the whole tree may have to catch up on:
  // elements made or gone, and fields that may have been written directly.
  // The setters lay out what they change at once and do not count.
  static std::uint64_t LayoutChanges();

  const Vec2& anchorMin() const { return anchorMin_; }
  const Vec2& anchorMax() const { return anchorMax_; }
  const Vec2& pivot() const { return pivot_; }
  const Vec2& anchoredPosition() const { return anchoredPosition_; }
  const Vec2& sizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(const Vec2& anchor);
  void SetAnchorMax(const Vec2& anchor);
  void SetAnchors(const Vec2& min, const Vec2& max);
  void SetPivot(const Vec2& pivot);
  void SetAnchoredPosition(const Vec2& position);
  void SetSizeDelta(const Vec2& size);

  // The rectangle in local space (pivot at the origin), and its size.
  Rect rect() const;
  Vec2 size() const;
  // Bottom-left, top-left, top-right, bottom-right, in world space.
  std::array<Vec3, 4> GetWorldCorners() const;
  // The bounds of the world corners: screen pixels under a screen-space canvas.
  Rect ScreenRect() const;
  Vec3 WorldCenter() const;
  // Exact for rotated and scaled elements: the point is taken into local space.
  bool ContainsScreenPoint(Vec2 point) const;

  // Re-derives the local positions of this element and everything below it
  // from their anchored positions (after a parent's size changed, or after
  // fields were written directly).
  void RefreshLayout();

 protected:
  void OnPlacementChanged() override;

 private:
  Vec2 ParentSize() const;
  // Where the anchored position is measured from, in the parent's local space.
  Vec2 AnchorReference() const;
  void ApplyPosition();
  void RefreshChildren();

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 anchoredPosition_{0, 0};
  Vec2 sizeDelta_{100, 100};
  bool applying_ = false;
  const Transform* syncedParent_ = nullptr;
  Vec3 syncedLocal_{0, 0, 0};
};

}  // namespace qv
