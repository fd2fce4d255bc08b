#pragma once
// What the game reads of this frame's input, from the current engine's input
// system. Without an input system it reads as a device at rest: no touches,
// the resting accelerometer, no back key, focus held.

#include "engine/input/touch.h"

namespace qv {

class InputSystem;

class Input {
 public:
  static int touchCount();
  // 0 <= index < touchCount().
  static Touch GetTouch(int index);
  // In units of standard gravity, device axes.
  static Vec3 acceleration();
  // The back key went down / came up this frame; the game acts on the release.
  static bool backPressed();
  static bool backReleased();
  static bool hasFocus();
  // Whether tilting steers here (a motion sensor or keys); true without an input system.
  static bool tiltAvailable();
  static bool multiTouchEnabled();
  static void SetMultiTouchEnabled(bool enabled);

  static InputSystem* System();
};

}  // namespace qv
