#pragma once
// Sends pointer notifications to the interface. Each frame, in the input
// phase after the input system, it lays the canvases out for the screen, then
// finds for every seen touch the topmost raycast target under it (higher
// canvas sorting order first, then later in the hierarchy first, as drawn)
// and sends press, drag, release and click. Hidden elements (inactive,
// disabled, or on a disabled canvas) and elements covered by another target
// get nothing. Installed by the host after the input system.

#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_handlers.h"

namespace qv {

class Graphic;

class EventSystem : public EngineSystem {
 public:
  static constexpr int order_ = -100;

  explicit EventSystem(Engine& engine) : engine_(engine) {}
  // The current engine's, or null when it has none.
  static EventSystem* Current();
  int order() const override { return order_; }
  void FrameInput() override;
  void CountHeld(Holdings& held) const override { held["ui.pointers"] = pointers_.size(); }

  // Sizes every root canvas to the screen and lays its elements out.
  void UpdateLayout();
  // The raycast targets shown under a screen point, topmost first.
  std::vector<Graphic*> RaycastAll(Vec2 screenPoint) const;
  Graphic* RaycastTopmost(Vec2 screenPoint) const;
  // Whether the touch of this finger lies over a raycast target this frame.
  bool IsPointerOverGameObject(int pointerId) const;
  // The object that took this finger's press, or null.
  GameObject* PressedObject(int pointerId) const;

 private:
  LayoutWatch layout_;
  struct Target {
    Graphic* graphic;
    int sortingOrder;
    int drawIndex;
  };
  struct Pointer {
    int id = 0;
    Handle<GameObject> press;  // gets the release, and the click if lifted over it
    Handle<GameObject> drag;
    Vec2 position{0, 0};
    Vec2 pressPosition{0, 0};
  };

  // Every raycastable graphic, bottom first in drawing order.
  std::vector<Target> CollectTargets() const;
  void CollectTargets(GameObject& object, int sortingOrder, bool onCanvas, std::vector<Target>& out) const;
  GameObject* TopmostObject(const std::vector<Target>& targets, Vec2 point) const;
  Pointer* FindPointer(int id);
  void Press(Pointer& pointer, GameObject* hit);
  void Drag(Pointer& pointer, Vec2 position);
  void Release(Pointer& pointer, GameObject* hit);

  Engine& engine_;
  std::vector<Pointer> pointers_;
  std::vector<int> overInterface_;
};

}  // namespace qv
