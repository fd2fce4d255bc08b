#include "app/desktop_input.h"

#include <algorithm>
#include <cmath>

#include "engine/render/gl_window.h"

namespace qv {
namespace {

constexpr float standardGravity = 9.80665f;

float Approach(float value, float target, float rate, float delta) {
  return target + (value - target) * std::exp(-rate * delta);
}

}  // namespace

DesktopInput::DesktopInput(SDL_Window* window) : window_(window) {
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
  for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenController(i);
}

DesktopInput::~DesktopInput() {
  if (controller_) SDL_GameControllerClose(controller_);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
}

void DesktopInput::OpenController(int index) {
  if (controller_ || !SDL_IsGameController(index)) return;
  controller_ = SDL_GameControllerOpen(index);
  if (!controller_) return;
  sensor_ = SDL_GameControllerHasSensor(controller_, SDL_SENSOR_ACCEL) &&
            SDL_GameControllerSetSensorEnabled(controller_, SDL_SENSOR_ACCEL, SDL_TRUE) == 0;
}

Vec2 DesktopInput::DrawableSize() const {
  int w = 0, h = 0;
  qv::DrawableSize(window_, w, h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 DesktopInput::ToScreen(float windowX, float windowY) const {
  int w = 1, h = 1;
  SDL_GetWindowSize(window_, &w, &h);
  const Vec2 drawable = DrawableSize();
  // Window coordinates are points from the top; the game's pixels are from the bottom.
  const float sx = drawable.x / static_cast<float>(std::max(w, 1));
  const float sy = drawable.y / static_cast<float>(std::max(h, 1));
  return {windowX * sx, drawable.y - windowY * sy};
}

int DesktopInput::FingerFor(SDL_FingerID id, bool create) {
  auto it = fingers_.find(id);
  if (it != fingers_.end()) return it->second;
  if (!create) return -1;
  // Finger 0 is the mouse; touches take the lowest free number above it.
  int finger = 1;
  while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& f) { return f.second == finger; })) ++finger;
  fingers_[id] = finger;
  return finger;
}

void DesktopInput::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      mouseDown_ = true;
      Push({InputEvent::Kind::TouchDown, 0, ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y))});
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
      Push({InputEvent::Kind::TouchMove, 0, ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))});
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
      mouseDown_ = false;
      Push({InputEvent::Kind::TouchUp, 0, ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y))});
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const Vec2 size = DrawableSize();
      const Vec2 p{e.tfinger.x * size.x, (1 - e.tfinger.y) * size.y};
      const int finger = FingerFor(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (finger < 0) break;
      const auto kind = e.type == SDL_FINGERDOWN   ? InputEvent::Kind::TouchDown
                        : e.type == SDL_FINGERUP ? InputEvent::Kind::TouchUp
                                                 : InputEvent::Kind::TouchMove;
      Push({kind, finger, p});
      if (e.type == SDL_FINGERUP) fingers_.erase(e.tfinger.fingerId);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      HandleKey(e.key, e.type == SDL_KEYDOWN);
      break;
    case SDL_WINDOWEVENT:
      HandleWindow(e.window.event);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      OpenController(e.cdevice.which);
      break;
    case SDL_CONTROLLERSENSORUPDATE:
      if (e.csensor.sensor == SDL_SENSOR_ACCEL) {
        // Controller axes: x right, y up out of its face, z towards the player.
        // A device lying screen up reads (0, 0, -1).
        sensorReading_ = Vec3(e.csensor.data[0], -e.csensor.data[2], -e.csensor.data[1]) / standardGravity;
      }
      break;
    default:
      break;
  }
}

void DesktopInput::HandleWindow(Uint8 event) {
  const bool had = focused_ && visible_;
  switch (event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
    case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
    case SDL_WINDOWEVENT_SHOWN: case SDL_WINDOWEVENT_RESTORED: visible_ = true; break;
    case SDL_WINDOWEVENT_HIDDEN: case SDL_WINDOWEVENT_MINIMIZED: visible_ = false; break;
    default: return;
  }
  // A page that is hidden keeps its focus; either one lost is the game's focus lost, reported once.
  if (had == (focused_ && visible_)) return;
  InputEvent focus{InputEvent::Kind::Focus};
  focus.focus = focused_ && visible_;
  Push(focus);
}

void DesktopInput::HandleKey(const SDL_KeyboardEvent& key, bool down) {
  switch (key.keysym.scancode) {
    case SDL_SCANCODE_LEFT: case SDL_SCANCODE_A: left_ = down; break;
    case SDL_SCANCODE_RIGHT: case SDL_SCANCODE_D: right_ = down; break;
    case SDL_SCANCODE_UP: case SDL_SCANCODE_W: forward_ = down; break;
    case SDL_SCANCODE_DOWN: case SDL_SCANCODE_S: backward_ = down; break;
    case SDL_SCANCODE_ESCAPE: case SDL_SCANCODE_AC_BACK:
      if (key.repeat) break;
      Push({down ? InputEvent::Kind::BackDown : InputEvent::Kind::BackUp});
      break;
    default:
      break;
  }
}

void DesktopInput::Update(float realDelta) {
  float rollTarget = (right_ ? maxTiltDegrees : 0) - (left_ ? maxTiltDegrees : 0);
  float pitchTarget = (forward_ ? maxTiltDegrees : 0) - (backward_ ? maxTiltDegrees : 0);
  if (controller_ && !sensor_) {
    const float x = SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_LEFTX) / 32767.0f;
    const float y = SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_LEFTY) / 32767.0f;
    // A small dead zone so that a resting stick leaves the device at rest.
    if (std::abs(x) > 0.12f) rollTarget = std::clamp(rollTarget + x * maxTiltDegrees, -maxTiltDegrees, maxTiltDegrees);
    if (std::abs(y) > 0.12f) pitchTarget = std::clamp(pitchTarget - y * maxTiltDegrees, -maxTiltDegrees, maxTiltDegrees);
  }
  roll_ = Approach(roll_, rollTarget, rollTarget != 0 ? tiltSpeed : restSpeed, realDelta);
  pitch_ = Approach(pitch_, pitchTarget, pitchTarget != 0 ? tiltSpeed : restSpeed, realDelta);
}

Vec3 DesktopInput::VirtualAcceleration() const {
  const float roll = roll_ * Deg2Rad;
  const float pitch = pitch_ * Deg2Rad;
  return {std::sin(roll), std::sin(pitch), -std::cos(roll) * std::cos(pitch)};
}

void DesktopInput::Poll(std::vector<InputEvent>& events) {
  const Vec2 size = DrawableSize();
  if (size != lastScreen_) {
    lastScreen_ = size;
    events.push_back({InputEvent::Kind::ScreenSize, 0, size});
  }
  events.insert(events.end(), queue_.begin(), queue_.end());
  queue_.clear();
  const Vec3 acceleration = sensor_ ? sensorReading_ : VirtualAcceleration();
  if (acceleration != lastSent_) {
    lastSent_ = acceleration;
    InputEvent tilt{InputEvent::Kind::Acceleration};
    tilt.acceleration = acceleration;
    events.push_back(tilt);
  }
}

}  // namespace qv
