#pragma once
// The backend that tests and the automation console feed by hand. Calls only
// queue events; the input system sees them in the next frame's input phase.
// Owned by the input system (InputSystem::scripted()).

#include <vector>

#include "engine/input/input_backend.h"

namespace qv {

class ScriptedInput : public InputBackend {
 public:
  void TouchDown(int finger, Vec2 position);
  void TouchMove(int finger, Vec2 position);
  void TouchUp(int finger, Vec2 position);
  // Accelerometer reading in units of standard gravity, device axes.
  void Tilt(const Vec3& acceleration);
  void PressBack();
  void ReleaseBack();
  // Press and release, seen together in one frame.
  void Back();
  void Focus(bool hasFocus);
  // Whether the device has a way to tilt (a motion sensor, or keys).
  void SetTiltAvailable(bool available);
  void SetScreenSize(int width, int height);
  void KeyDown(Key key, bool repeat = false);
  void KeyUp(Key key);
  void PadButtonDown(PadButton button);
  void PadButtonUp(PadButton button);
  void MovePadAxis(PadAxis axis, float value);

  bool HasPending() const { return !queue_.empty(); }
  void Poll(std::vector<InputEvent>& events) override;

 private:
  void Push(InputEvent event) { queue_.push_back(event); }
  std::vector<InputEvent> queue_;
};

}  // namespace qv
