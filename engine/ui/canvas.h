#pragma once
// The root of an interface drawn in screen space over the 3D view. A root
// canvas sizes its rectangle to the screen divided by its scaler's factor and
// scales it back up, so its children are laid out in canvas units while their
// world positions are screen pixels. Canvases draw in sorting order (higher
// over lower); a nested canvas shares its root's order unless it overrides it.

#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"

namespace qv {

// Tells whether laying the root canvases out again could change anything:
// not while the screen, the set of elements and everyone's active flags stay
// as they were when it last ran (each setter lays out what it changes).
class LayoutWatch {
 public:
  bool Stale(Vec2 screen) const;
  void Ran(Vec2 screen);

 private:
  bool ran_ = false;
  Vec2 screen_{0, 0};
  std::uint64_t layoutChanges_ = 0;
  std::uint64_t activationChanges_ = 0;
};

class Canvas : public Behaviour {
  QV_COMPONENT("Canvas")
 public:
  ~Canvas() override;
  void DeclareFields(FieldList& fields) override;
  void OnCreate() override;
  void OnEnable() override;

  // Every canvas that has been active, of every engine, in no order: only
  // the trees that hold one hold anything of the interface.
  static const std::vector<Canvas*>& Created();

  RectTransform& rectTransform() const;
  // The outermost canvas above or at this one.
  Canvas& rootCanvas();
  bool isRootCanvas() const;
  // Screen pixels per canvas unit (of the root canvas).
  float scaleFactor() const;
  // The canvas rectangle in canvas units.
  Vec2 size() const { return rectTransform().size(); }

  // Places a root canvas over a screen of this size and lays its elements out.
  void ApplyScreen(Vec2 screen);

  int sortingOrder = 0;
  bool overrideSorting = false;
};

}  // namespace qv
