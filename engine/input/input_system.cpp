#include "engine/input/input_system.h"

#include <algorithm>

namespace qv {

void InputSystem::AddBackend(std::unique_ptr<InputBackend> backend) {
  QV_ASSERT(backend != nullptr, "a backend to add");
  backends_.push_back(std::move(backend));
}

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

  std::vector<InputEvent> events = std::move(carried_);
  carried_.clear();
  scripted_.Poll(events);
  for (auto& backend : backends_) backend->Poll(events);

  for (const InputEvent& event : events) Apply(event);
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
      if (backHeld_) backReleased_ = true;
      backHeld_ = false;
      break;
    case InputEvent::Kind::Focus:
      hasFocus_ = event.focus;
      engine_.BroadcastFocus(event.focus);
      break;
    case InputEvent::Kind::ScreenSize:
      SetScreenSize(static_cast<int>(event.position.x), static_cast<int>(event.position.y));
      break;
  }
}

void InputSystem::SetScreenSize(int width, int height) {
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
    return true;
  }
  if (touch->phase == TouchPhase::Ended) return false;  // a new press of a lifted finger: next frame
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
