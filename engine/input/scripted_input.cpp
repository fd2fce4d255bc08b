/*
 * Builds one InputEvent per call and queues it until Poll hands the whole queue over in call
 * order. Nothing is checked or changed here: held keys, ranges and touch phases are worked out
 * when the input system applies the events.
 */
#include "engine/input/scripted_input.h"

namespace qv {

void ScriptedInput::TouchDown(int finger, Vec2 position) {
  Push({.kind = InputEvent::Kind::TouchDown, .finger = finger, .position = position});
}

void ScriptedInput::TouchMove(int finger, Vec2 position) {
  Push({.kind = InputEvent::Kind::TouchMove, .finger = finger, .position = position});
}

void ScriptedInput::TouchUp(int finger, Vec2 position) {
  Push({.kind = InputEvent::Kind::TouchUp, .finger = finger, .position = position});
}

void ScriptedInput::Tilt(const Vec3& acceleration) {
  Push({.kind = InputEvent::Kind::Acceleration, .acceleration = acceleration});
}

void ScriptedInput::PressBack() { Push({.kind = InputEvent::Kind::BackDown}); }
void ScriptedInput::ReleaseBack() { Push({.kind = InputEvent::Kind::BackUp}); }

void ScriptedInput::Back() {
  PressBack();
  ReleaseBack();
}

void ScriptedInput::Focus(bool hasFocus) { Push({.kind = InputEvent::Kind::Focus, .focus = hasFocus}); }

void ScriptedInput::SetTiltAvailable(bool available) {
  Push({.kind = InputEvent::Kind::TiltAvailability, .available = available});
}

void ScriptedInput::SetScreenSize(int width, int height) {
  Push({.kind = InputEvent::Kind::ScreenSize,
        .position = {static_cast<float>(width), static_cast<float>(height)}});
}

// The input system tells a repeat by the key already being held, not by this flag; either way the
// press is listed in keysPressed().
void ScriptedInput::KeyDown(Key key, bool repeat) {
  Push({.kind = InputEvent::Kind::KeyDown, .key = key, .repeat = repeat});
}
void ScriptedInput::KeyUp(Key key) { Push({.kind = InputEvent::Kind::KeyUp, .key = key}); }
void ScriptedInput::PadButtonDown(PadButton button) {
  Push({.kind = InputEvent::Kind::PadButtonDown, .button = button});
}
void ScriptedInput::PadButtonUp(PadButton button) { Push({.kind = InputEvent::Kind::PadButtonUp, .button = button}); }
// Passed on as given; the input system clamps it, so 1.5 arrives as 1.
void ScriptedInput::MovePadAxis(PadAxis axis, float value) {
  Push({.kind = InputEvent::Kind::PadAxisMoved, .axis = axis, .value = value});
}

void ScriptedInput::Poll(std::vector<InputEvent>& events) {
  // Appends, because the list already holds the events carried over from the last frame. Clearing
  // the queue afterwards makes sure each event is delivered once.
  events.insert(events.end(), queue_.begin(), queue_.end());
  queue_.clear();
}

}  // namespace qv
