/*
 * Keeps what the page reports between frames and hands it over as input events when polled. The
 * exported C functions at the end reach the live object through one file-wide pointer, which the
 * constructor sets and the destructor clears. Tilt availability, safe area and acceleration each
 * keep only their latest value, while covered changes queue up; Poll empties them all.
 */
#include "app/page_input.h"

#include <emscripten.h>

#include "app/device_motion.h"

namespace qv {
namespace {

PageInput* current = nullptr;

// What the page knew before the game could hear it.
EM_JS(int, PageTiltAvailable, (), { return Module.quorvelTiltAvailable ? Module.quorvelTiltAvailable() : 1; });

// A page that does not define this counts as uncovered, just as one without the function above
// counts as able to tilt.
EM_JS(int, PageCovered, (), { return Module.quorvelPageCovered ? Module.quorvelPageCovered() : 0; });

}  // namespace

PageInput::PageInput() {
  current = this;
  tiltAvailable_ = PageTiltAvailable() != 0;
  // Only a covered page needs an event at the start: the first Poll reports it as focus lost.
  if (PageCovered()) covered_.push_back(true);
}

PageInput::~PageInput() {
  // A newer object may have taken the pointer over already, and it must stay reachable.
  if (current == this) current = nullptr;
}

PageInput* PageInput::Current() { return current; }

void PageInput::Motion(const Vec3& accelerationIncludingGravity, double screenAngle) {
  acceleration_ = AccelerometerFromDeviceMotion(accelerationIncludingGravity, screenAngle);
}

void PageInput::SetTiltAvailable(bool available) { tiltAvailable_ = available; }

void PageInput::SetSafeArea(const Rect& area) { safeArea_ = area; }

void PageInput::SetCovered(bool covered) { covered_.push_back(covered); }

void PageInput::Poll(std::vector<InputEvent>& events) {
  if (tiltAvailable_) {
    events.push_back({.kind = InputEvent::Kind::TiltAvailability, .available = *tiltAvailable_});
    tiltAvailable_.reset();
  }
  if (safeArea_) {
    events.push_back({.kind = InputEvent::Kind::SafeArea, .area = *safeArea_});
    safeArea_.reset();
  }
  // Every change goes out in order, so a page covered and uncovered within one frame (true, false)
  // still gives focus lost, then focus regained.
  for (const bool covered : covered_) events.push_back({.kind = InputEvent::Kind::Focus, .focus = !covered});
  covered_.clear();
  // The latest reading of the frame; the sensor reports faster than frames come.
  if (acceleration_) {
    events.push_back({.kind = InputEvent::Kind::Acceleration, .acceleration = *acceleration_});
    acceleration_.reset();
  }
}

}  // namespace qv

extern "C" {

EMSCRIPTEN_KEEPALIVE void quorvel_device_motion(double x, double y, double z, double screenAngle) {
  if (qv::PageInput* input = qv::PageInput::Current()) {
    input->Motion({static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}, screenAngle);
  }
}

EMSCRIPTEN_KEEPALIVE void quorvel_page_covered(int covered) {
  if (qv::PageInput* input = qv::PageInput::Current()) input->SetCovered(covered != 0);
}

// 0 when no game listens yet; it asks the page when it starts.
EMSCRIPTEN_KEEPALIVE int quorvel_tilt_available(int available) {
  qv::PageInput* input = qv::PageInput::Current();
  if (input) input->SetTiltAvailable(available != 0);
  return input ? 1 : 0;
}

}  // extern "C"
