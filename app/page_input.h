#pragma once
// What a phone's page gives the input system beside SDL's mouse, touches,
// keys and focus: the motion sensor as the accelerometer (converted by
// device_motion.h), whether anything can be tilted to steer (a sensor whose
// readings come, or keys), the safe area the page's insets leave, and the
// page covered by its "turn your phone" notice, which is a focus lost. The
// page (app/web/quorvel_page.js) calls the exported functions below as its
// events come; the input system polls what they left once per frame.

#include <optional>
#include <vector>

#include "engine/input/input_backend.h"

namespace qv {

class PageInput : public InputBackend {
 public:
  PageInput();
  ~PageInput() override;

  void Poll(std::vector<InputEvent>& events) override;

  void Motion(const Vec3& accelerationIncludingGravity, double screenAngle);
  void SetTiltAvailable(bool available);
  void SetSafeArea(const Rect& area);
  void SetCovered(bool covered);

  // The one the page's events reach, or null.
  static PageInput* Current();

 private:
  std::optional<Vec3> acceleration_;
  std::optional<bool> tiltAvailable_;
  std::optional<Rect> safeArea_;
  std::vector<bool> covered_;
};

}  // namespace qv
