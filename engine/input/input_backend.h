#pragma once
// A source of raw input (the scripted queue, later the desktop window). The
// input system polls every backend once per frame, in its input phase.

#include <vector>

#include "engine/core/math.h"
#include "engine/input/keys.h"
#include "engine/input/screen.h"

namespace qv {

// One raw happening, in the order the backend saw it.
struct InputEvent {
  enum class Kind {
    TouchDown, TouchMove, TouchUp, Acceleration, BackDown, BackUp, Focus, ScreenSize,
    KeyDown, KeyUp, PadButtonDown, PadButtonUp, PadAxisMoved,
    // Whether the device can be tilted to steer (`available`).
    TiltAvailability,
    // The screen's safe area in pixels (`area`; empty: the whole screen).
    SafeArea,
  };
  Kind kind = Kind::TouchDown;
  int finger = 0;
  Vec2 position{0, 0};  // touches: pixels; ScreenSize: width and height
  Vec3 acceleration{0, 0, 0};
  bool focus = false;
  Key key = Key::Left;
  bool repeat = false;  // KeyDown: the system's repeat of a held key
  PadButton button = PadButton::A;
  PadAxis axis = PadAxis::LeftX;
  float value = 0;  // PadAxisMoved: -1 … 1
  bool available = true;
  Rect area{};
};

class InputBackend {
 public:
  virtual ~InputBackend() = default;
  // Appends what happened since the last poll.
  virtual void Poll(std::vector<InputEvent>& events) = 0;
};

}  // namespace qv
