/*
 * Turns the events of a frame into state that stays readable until the next one. FrameInput first
 * ages the old state, then applies the events carried over, the scripted ones and those of the
 * backends, in that order, and last moves the virtual tilt. Apply hands each event to the touch,
 * key or pad handler; Escape and B come back through it as back-key events. Touch events that come
 * too early for their finger go into carried_ and are tried again next frame.
 */
#include "engine/input/input_system.h"

#include <algorithm>

namespace qv {

void InputSystem::AddBackend(std::unique_ptr<InputBackend> backend) {
  QV_ASSERT(backend != nullptr, "a backend to add");
  backends_.push_back(std::move(backend));
}

// The result points into touches_, so it holds only until a touch is added or erased.
const Touch* InputSystem::FindTouch(int fingerId) const {
  for (const Touch& touch : touches_) {
    if (touch.fingerId == fingerId) return &touch;
  }
  return nullptr;
}

Touch* InputSystem::Find(int fingerId) {
  return const_cast<Touch*>(std::as_const(*this).FindTouch(fingerId));
}

bool InputSystem::IsFingerDown(int fingerId) const {
  // An ignored finger still rests on the screen, though touches_ has no entry for it.
  if (ignoredFingers_.count(fingerId)) return true;
  const Touch* touch = FindTouch(fingerId);
  return touch && touch->phase != TouchPhase::Ended;
}

bool InputSystem::AnyFingerDown() const {
  return std::any_of(touches_.begin(), touches_.end(),
                     [](const Touch& t) { return t.phase != TouchPhase::Ended; });
}

void InputSystem::SetMultiTouchEnabled(bool enabled) {
  multiTouch_ = enabled;
  if (enabled) return;
  // Keep the finger that went down first; the rest go unseen from now on.
  bool keptOne = false;
  // An Ended touch stays, so its release is still seen this frame, and does not count as the one
  // kept. With 4 (Ended), 7 and 9 in the list, 4 and 7 stay and 9 becomes ignored.
  std::erase_if(touches_, [&](const Touch& touch) {
    if (touch.phase == TouchPhase::Ended) return false;
    if (!keptOne) {
      keptOne = true;
      return false;
    }
    ignoredFingers_.insert(touch.fingerId);
    return true;
  });
}

void InputSystem::AgeTouches() {
  // Ended touches go before the phases are reset; otherwise a lifted finger would turn Stationary
  // and never leave.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
  for (Touch& touch : touches_) {
    touch.phase = TouchPhase::Stationary;
    touch.deltaPosition = {0, 0};
  }
}

void InputSystem::FrameInput() {
  AgeTouches();
  backPressed_ = false;
  backReleased_ = false;
  changedThisFrame_.clear();
  keysPressed_.clear();
  padPressed_.clear();

  // Carried events come before newly polled ones, which keeps each finger's events in order. They
  // need a list of their own because Apply may append to carried_ during the loop.
  std::vector<InputEvent> events = std::move(carried_);
  carried_.clear();
  scripted_.Poll(events);
  for (auto& backend : backends_) backend->Poll(events);

  for (const InputEvent& event : events) Apply(event);
  // Runs after all events, so the tilt follows the keys and stick as they stand at the end of the
  // frame's input.
  SteerVirtualTilt();
}

void InputSystem::SteerVirtualTilt() {
  SteeringKeys keys;
  keys.left = KeyHeld(Key::Left) || KeyHeld(Key::A);
  keys.right = KeyHeld(Key::Right) || KeyHeld(Key::D);
  keys.forward = KeyHeld(Key::Up) || KeyHeld(Key::W);
  keys.backward = KeyHeld(Key::Down) || KeyHeld(Key::S);
  keys.full = KeyHeld(Key::Shift);
  virtualTilt_.Update(keys, padStick_, engine_.time().unscaledDeltaTime);
}

// The back key is held while Escape or B is; it goes down with the first
// and comes up with the last.
void InputSystem::ApplyKey(const InputEvent& event) {
  const auto index = static_cast<std::size_t>(event.key);
  const bool down = event.kind == InputEvent::Kind::KeyDown;
  // Recorded before the held check, so repeats reach keysPressed_ while the check below stops them
  // from pressing the back key again.
  if (down) keysPressed_.push_back(event.key);
  if (keysHeld_[index] == down) return;
  keysHeld_[index] = down;
  if (event.key == Key::Escape) Apply({.kind = down ? InputEvent::Kind::BackDown : InputEvent::Kind::BackUp});
}

void InputSystem::ApplyPad(const InputEvent& event) {
  if (event.kind == InputEvent::Kind::PadAxisMoved) {
    const float value = std::clamp(event.value, -1.0f, 1.0f);
    (event.axis == PadAxis::LeftX ? padStick_.x : padStick_.y) = value;
    return;
  }
  const auto index = static_cast<std::size_t>(event.button);
  const bool down = event.kind == InputEvent::Kind::PadButtonDown;
  if (padHeld_[index] == down) return;
  padHeld_[index] = down;
  if (down) padPressed_.push_back(event.button);
  if (event.button == PadButton::B) Apply({.kind = down ? InputEvent::Kind::BackDown : InputEvent::Kind::BackUp});
}

void InputSystem::ReleaseEverything() {
  for (std::size_t i = 0; i < keysHeld_.size(); ++i) {
    // Going through ApplyKey and ApplyPad instead of clearing the arrays lets a held Escape or B
    // report its back release too.
    if (keysHeld_[i]) ApplyKey({.kind = InputEvent::Kind::KeyUp, .key = static_cast<Key>(i)});
  }
  for (std::size_t i = 0; i < padHeld_.size(); ++i) {
    if (padHeld_[i]) ApplyPad({.kind = InputEvent::Kind::PadButtonUp, .button = static_cast<PadButton>(i)});
  }
  padStick_ = {0, 0};
}

void InputSystem::Apply(const InputEvent& event) {
  switch (event.kind) {
    case InputEvent::Kind::TouchDown:
    case InputEvent::Kind::TouchMove:
    case InputEvent::Kind::TouchUp:
      // Later events of a finger keep their order behind one that must wait.
      if (changedThisFrame_.count(event.finger) || !ApplyTouch(event)) {
        changedThisFrame_.insert(event.finger);
        carried_.push_back(event);
      }
      break;
    case InputEvent::Kind::Acceleration:
      acceleration_ = event.acceleration;
      break;
    case InputEvent::Kind::BackDown:
      backHeld_ = true;
      backPressed_ = true;
      break;
    case InputEvent::Kind::BackUp:
      // A release without a press before it is not reported. backPressed_ is left alone, so a
      // press and release in one frame both show.
      if (backHeld_) backReleased_ = true;
      backHeld_ = false;
      break;
    case InputEvent::Kind::KeyDown:
    case InputEvent::Kind::KeyUp:
      ApplyKey(event);
      break;
    case InputEvent::Kind::PadButtonDown:
    case InputEvent::Kind::PadButtonUp:
    case InputEvent::Kind::PadAxisMoved:
      ApplyPad(event);
      break;
    case InputEvent::Kind::Focus:
      // Keys let go while the window is away never report their release.
      if (!event.focus) ReleaseEverything();
      // Set before the broadcast, so whatever reads hasFocus() during it gets the new value.
      hasFocus_ = event.focus;
      engine_.BroadcastFocus(event.focus);
      break;
    case InputEvent::Kind::ScreenSize:
      SetScreenSize(static_cast<int>(event.position.x), static_cast<int>(event.position.y));
      break;
    case InputEvent::Kind::TiltAvailability:
      tiltAvailable_ = event.available;
      break;
    case InputEvent::Kind::SafeArea:
      screen_.safeArea = event.area;
      break;
  }
}

void InputSystem::SetScreenSize(int width, int height) {
  // An unchanged size is not broadcast, so backends may report it repeatedly.
  if (width == screen_.width && height == screen_.height) return;
  screen_.width = width;
  screen_.height = height;
  engine_.BroadcastScreenResized();
}

bool InputSystem::ApplyTouch(const InputEvent& event) {
  const int finger = event.finger;
  Touch* touch = Find(finger);
  if (event.kind == InputEvent::Kind::TouchDown && !touch) {
    if (ignoredFingers_.count(finger)) return true;
    // Ended touches do not count as down, so a new finger can take over in the very frame the
    // first one lifts.
    if (!multiTouch_ && AnyFingerDown()) {
      ignoredFingers_.insert(finger);
      return true;
    }
    touches_.push_back({.fingerId = finger, .position = event.position, .phase = TouchPhase::Began});
    changedThisFrame_.insert(finger);
    return true;
  }
  if (!touch) {
    // Moves and releases of unseen fingers are dropped; a release ends the ignoring.
    if (event.kind == InputEvent::Kind::TouchUp) ignoredFingers_.erase(finger);
    // True means the event is dealt with; returning false would carry it over to the next frame.
    return true;
  }
  if (touch->phase == TouchPhase::Ended) return false;  // a new press of a lifted finger: next frame
  // Adds up over the frame and must come before position is overwritten: moves from x 10 to 14 to
  // 20 give 4 + 6 = 10.
  touch->deltaPosition += event.position - touch->position;
  touch->position = event.position;
  if (event.kind == InputEvent::Kind::TouchUp) {
    touch->phase = TouchPhase::Ended;
    changedThisFrame_.insert(finger);
  } else if (touch->phase != TouchPhase::Began) {
    touch->phase = TouchPhase::Moved;
  }
  return true;
}

}  // namespace qv
