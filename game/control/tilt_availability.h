#pragma once
// Follows whether the device can be tilted to steer (a motion sensor the
// player allowed, or keys standing in for one). Where it cannot, the tilt
// control is hidden and a notice that tilt is not available shows in its
// place, so that no control is offered that would do nothing; the ball then
// obeys the joystick (GameManager::ControlInEffect). A sensor can come or go
// while the screen shows (a permission answered late), so this looks each
// frame.

#include <functional>

#include "engine/scene/component.h"

namespace qv {

class TiltAvailability : public Behaviour {
  QV_COMPONENT("TiltAvailability")
 public:
  static constexpr const char* notice = "tilt is not available";

  void DeclareFields(FieldList& fields) override;
  void OnEnable() override { Apply(); }
  void FrameStep() override;

  // Shown only while tilting steers.
  Handle<GameObject> tiltControl;
  // Shown only while it does not.
  Handle<GameObject> unavailableNotice;
  // Told of every change, and once when enabled.
  std::function<void(bool available)> onChange;

  bool shownAvailable = true;

 private:
  void Apply();
};

}  // namespace qv
