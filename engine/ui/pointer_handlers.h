#pragma once
// Pointer notifications of the interface, sent by the event system to the
// components of the element under a finger. A component takes part by also
// deriving from the handler interfaces it wants; a disabled behaviour gets
// nothing. The search starts at the topmost raycast target under the finger
// and walks up its parents to the first object that handles the notification,
// so a button's label passes its presses on to the button.

#include "engine/core/math.h"

namespace qv {

struct PointerEventData {
  int pointerId = 0;
  // Screen pixels, origin bottom-left, y up.
  Vec2 position{0, 0};
  // Movement since the pointer's previous notification.
  Vec2 delta{0, 0};
  Vec2 pressPosition{0, 0};
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& data) = 0;
};

// Goes to the element that took the press, wherever the finger is lifted.
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& data) = 0;
};

// A press and a release over the same element.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& data) = 0;
};

// Every movement of a finger that went down on the element.
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEventData& data) = 0;
};

}  // namespace qv
