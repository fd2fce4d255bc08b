#pragma once
// Sends pointer notifications to the interface. Each frame, in the input
// phase after the input system, it lays the canvases out for the screen, then
// finds for every seen touch the topmost raycast target under it (higher
// canvas sorting order first, then later in the hierarchy first, as drawn)
// and sends press, drag, release and click. Hidden elements (inactive,
// disabled, or on a disabled canvas) and elements covered by another target
// get nothing. Installed by the host after the input system.
//
// Then it moves the keyboard's and the gamepad's focus: among the controls
// that a tap at their centre would reach (interactable, navigable, shown,
// on screen, not covered), the arrows and the D-pad move it to the nearest
// control that way, Tab (Shift+Tab) to the next (previous) in reading
// order, Left and Right move a focused slider, and Enter, Space and the
// pad's A click a focused button. The focus rests on a screen's main action
// until the player moves it, and goes back to the main action of what is on
// screen when its control goes away. It is shown once a key or the pad is
// used, and hidden again by a touch.

#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/selectable.h"

namespace qv {

class Graphic;
class InputSystem;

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

  // The control the keys act on, or null when nothing on screen takes the
  // focus; kept up to date each frame while it is shown.
  Selectable* focused() const { return focus_.Get(); }
  // The same, brought up to date with what is on screen now.
  Selectable* RefreshedFocus();
  // Whether the focus is drawn: after a key or the pad, until a touch.
  bool focusShown() const { return focusShown_ && focus_.Get(); }
  // The controls the focus can go to now, in reading order (top to bottom,
  // then left to right).
  std::vector<Selectable*> FocusCandidates() const;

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
  void SendPointers(const InputSystem& input);
  void MoveFocus(const InputSystem& input);
  bool CanFocus(const Selectable& control, const std::vector<Target>& targets) const;
  void FocusDefault(const std::vector<Selectable*>& candidates);
  void RefreshFocus(const std::vector<Selectable*>& candidates);
  void Step(const std::vector<Selectable*>& candidates, Vec2 direction);
  void Cycle(const std::vector<Selectable*>& candidates, bool backwards);
  void Activate();

  Engine& engine_;
  std::vector<Pointer> pointers_;
  std::vector<int> overInterface_;
  Handle<Selectable> focus_;
  bool focusMoved_ = false;  // the player moved it since it last started
  bool focusShown_ = false;
};

}  // namespace qv
