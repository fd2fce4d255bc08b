/*
 * Translates SDL's mouse, touch, key, gamepad, sensor and window events into the game's own input
 * events. Handle takes one SDL event at a time and queues what it means, and Poll later hands the
 * queue over in order, preceded by the screen's size when that has changed. In between, the object
 * remembers which fingers are down, which gamepad is in use and whether the window has focus and
 * is visible, so that stray or repeated events can be dropped. Positions come out in drawable
 * pixels with y up.
 */
#include "app/desktop_input.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/render/gl_window.h"

namespace qv {
namespace {

constexpr float standardGravity = 9.80665f;

// Scancodes name a key's place on the keyboard, not its letter, so W, A, S and D keep their shape
// on other layouts. The back key counts as Escape, which is how the browser's back gesture reaches
// the game.
std::optional<Key> KeyFor(SDL_Scancode code) {
  switch (code) {
    case SDL_SCANCODE_LEFT: return Key::Left;
    case SDL_SCANCODE_RIGHT: return Key::Right;
    case SDL_SCANCODE_UP: return Key::Up;
    case SDL_SCANCODE_DOWN: return Key::Down;
    case SDL_SCANCODE_W: return Key::W;
    case SDL_SCANCODE_A: return Key::A;
    case SDL_SCANCODE_S: return Key::S;
    case SDL_SCANCODE_D: return Key::D;
    case SDL_SCANCODE_LSHIFT: case SDL_SCANCODE_RSHIFT: return Key::Shift;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_RETURN: case SDL_SCANCODE_KP_ENTER: return Key::Enter;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_ESCAPE: case SDL_SCANCODE_AC_BACK: return Key::Escape;
    default: return std::nullopt;
  }
}

// Buttons without a counterpart in the game, such as the shoulders, give nullopt and are dropped
// by the caller.
std::optional<PadButton> ButtonFor(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DPadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DPadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DPadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DPadRight;
    case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
    default: return std::nullopt;
  }
}

// SDL's stick runs -32768 … 32767 with y down; the game's is -1 … 1 with y up.
float AxisValue(Sint16 raw, bool flip) {
  // Dividing by 32767 takes the lowest raw value, -32768, slightly past -1, so the clamp brings it
  // back before the sign is flipped.
  const float value = std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
  return flip ? -value : value;
}

}  // namespace

DesktopInput::DesktopInput(SDL_Window* window) : window_(window) {
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
  // Picks up a gamepad that was already plugged in; OpenController ignores the rest once one is
  // open.
  for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenController(i);
}

DesktopInput::~DesktopInput() {
  // The controller has to be closed before its subsystem is shut down.
  if (controller_) SDL_GameControllerClose(controller_);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
}

// One gamepad plays: the first one plugged in, until it is pulled out.
void DesktopInput::OpenController(int index) {
  if (controller_ || !SDL_IsGameController(index)) return;
  controller_ = SDL_GameControllerOpen(index);
  if (!controller_) return;
  // Later events name a gamepad by its instance id, which stays fixed while it is connected,
  // whereas the device index can shift as others come and go.
  controllerId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_));
  // True only if the gamepad has an accelerometer and switching it on succeeded; SDL returns 0 for
  // success.
  sensor_ = SDL_GameControllerHasSensor(controller_, SDL_SENSOR_ACCEL) &&
            SDL_GameControllerSetSensorEnabled(controller_, SDL_SENSOR_ACCEL, SDL_TRUE) == 0;
}

// A pad pulled out lets go of what it held, and the next one present takes over.
void DesktopInput::CloseController(SDL_JoystickID id) {
  // Another gamepad being pulled out changes nothing for the one in use.
  if (!controller_ || id != controllerId_) return;
  for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
    // The held buttons must be read while the controller is still open, since the handle is gone
    // after the close below.
    if (SDL_GameControllerGetButton(controller_, static_cast<SDL_GameControllerButton>(b)))
      PadButtonEvent(static_cast<Uint8>(b), false);
  }
  for (PadAxis axis : {PadAxis::LeftX, PadAxis::LeftY}) Push({.kind = InputEvent::Kind::PadAxisMoved, .axis = axis});
  // This is the reading of a device lying screen up, so the last tilt doesn't linger once the
  // sensor is gone.
  if (sensor_) Push({.kind = InputEvent::Kind::Acceleration, .acceleration = {0, 0, -1}});
  SDL_GameControllerClose(controller_);
  // Has to be cleared before the loop below, because OpenController refuses to open anything while
  // a controller is set.
  controller_ = nullptr;
  controllerId_ = -1;
  sensor_ = false;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenController(i);
}

void DesktopInput::PadButtonEvent(Uint8 button, bool down) {
  if (const std::optional<PadButton> pad = ButtonFor(button)) {
    Push({.kind = down ? InputEvent::Kind::PadButtonDown : InputEvent::Kind::PadButtonUp, .button = *pad});
  }
}

Vec2 DesktopInput::DrawableSize() const {
  int w = 0, h = 0;
  // The qv:: is needed: inside the class the plain name finds this member function instead of the
  // free one.
  qv::DrawableSize(window_, w, h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 DesktopInput::ToScreen(float windowX, float windowY) const {
  // Window coordinates are points from the top; the game's pixels are from
  // the bottom. Pixels per point as SDL has them (2 on a doubled screen),
  // the height as the window really is.
  int w = 1, h = 1, pw = 1, ph = 1;
  SDL_GetWindowSize(window_, &w, &h);
  SDL_GL_GetDrawableSize(window_, &pw, &ph);
  // The floor of 1 keeps a zero-sized window from dividing by zero. With a 640x360 window and a
  // 1280x720 drawable both scales are 2, so a click at (100, 50) becomes (200, 720 - 100) = (200,
  // 620).
  const float sx = static_cast<float>(std::max(pw, 1)) / static_cast<float>(std::max(w, 1));
  const float sy = static_cast<float>(std::max(ph, 1)) / static_cast<float>(std::max(h, 1));
  const Vec2 drawable = DrawableSize();
  return {windowX * sx, drawable.y - windowY * sy};
}

// Gives a touch a small number that it keeps until it lifts. Only a finger going down may create
// one; for a move or lift of an unknown finger the result is -1 and the caller drops the event.
// With 1 and 2 held, lifting 1 frees it, and the next touch becomes 1 again.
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
      // SDL can also report touches as mouse events. Those are skipped here and below, since the
      // finger events already cover them and each touch would otherwise count twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      mouseDown_ = true;
      Push({InputEvent::Kind::TouchDown, 0, ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y))});
      break;
    case SDL_MOUSEMOTION:
      // A mouse moves as finger 0 only while its left button is held, so hovering sends nothing.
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
      // SDL gives finger positions as fractions of the window with y down. On a 1280x720 drawable,
      // (0.25, 0.25) becomes (320, 540).
      const Vec2 p{e.tfinger.x * size.x, (1 - e.tfinger.y) * size.y};
      const int finger = FingerFor(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (finger < 0) break;
      const auto kind = e.type == SDL_FINGERDOWN   ? InputEvent::Kind::TouchDown
                        : e.type == SDL_FINGERUP ? InputEvent::Kind::TouchUp
                                                 : InputEvent::Kind::TouchMove;
      Push({kind, finger, p});
      // Forgotten only after the lift has been sent with its number, which is then free for the
      // next touch.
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
      // For an added device this field is an index into the current device list, while for a
      // removed one it is the instance id; that is why the two calls take different kinds of
      // number.
      OpenController(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      CloseController(e.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (e.cbutton.which == controllerId_) PadButtonEvent(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (e.caxis.which != controllerId_) break;
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
        Push({.kind = InputEvent::Kind::PadAxisMoved, .axis = PadAxis::LeftX, .value = AxisValue(e.caxis.value, false)});
      } else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
        Push({.kind = InputEvent::Kind::PadAxisMoved, .axis = PadAxis::LeftY, .value = AxisValue(e.caxis.value, true)});
      }
      break;
    case SDL_CONTROLLERSENSORUPDATE:
      if (e.csensor.which == controllerId_ && e.csensor.sensor == SDL_SENSOR_ACCEL) {
        // Controller axes: x right, y up out of its face, z towards the player.
        // A device lying screen up reads (0, 0, -1).
        InputEvent reading{InputEvent::Kind::Acceleration};
        // Swaps the axes and turns metres per second squared into units of gravity. A gamepad
        // lying flat at rest reads about (0, 9.8, 0) in SDL's axes, which becomes (0, 0, -1).
        reading.acceleration = Vec3(e.csensor.data[0], -e.csensor.data[2], -e.csensor.data[1]) / standardGravity;
        Push(reading);
      }
      break;
    default:
      break;
  }
}

void DesktopInput::HandleWindow(Uint8 event) {
  // Taken before the flags change, so that only a real change is reported. Minimizing a focused
  // window sends one focus loss, and the focus-lost event that may follow sends no second one.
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
  const std::optional<Key> mapped = KeyFor(key.keysym.scancode);
  if (!mapped) return;
  // Auto-repeats are passed on but marked, so a held key can be told from a new press; a release
  // is never marked as a repeat.
  Push({.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, .key = *mapped,
        .repeat = down && key.repeat != 0});
}

void DesktopInput::Poll(std::vector<InputEvent>& events) {
  const Vec2 size = DrawableSize();
  // The size goes ahead of the queued events, so a reader meets the new screen before the touches
  // that follow it. It is sent again only when it changes.
  if (size != lastScreen_) {
    lastScreen_ = size;
    events.push_back({InputEvent::Kind::ScreenSize, 0, size});
  }
  // Appends to whatever the caller's list already holds, in arrival order, then empties the queue
  // so that no event is delivered twice.
  events.insert(events.end(), queue_.begin(), queue_.end());
  queue_.clear();
}

}  // namespace qv
