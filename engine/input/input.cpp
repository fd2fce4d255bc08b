/*
 * Answers static calls from the input system of whichever engine is current, looked up again on
 * each call, so no pointer is kept from one engine to the next. The reads tolerate a missing
 * system; GetTouch and SetMultiTouchEnabled assert that there is one. SetMultiTouchEnabled acts at
 * once and can shorten the touch list, so read touchCount again after it.
 */
#include "engine/input/input.h"

#include "engine/input/input_system.h"

namespace qv {

InputSystem* Input::System() {
  Engine* engine = Engine::CurrentOrNull();
  return engine ? engine->GetSystem<InputSystem>() : nullptr;
}

int Input::touchCount() {
  const InputSystem* input = System();
  return input ? static_cast<int>(input->touches().size()) : 0;
}

Touch Input::GetTouch(int index) {
  const InputSystem* input = System();
  // With no touches the count is 0, so even index 0 fails here.
  QV_ASSERT(input && index >= 0 && index < touchCount(), "touch index out of range");
  return input->touches()[static_cast<std::size_t>(index)];
}

Vec3 Input::acceleration() {
  const InputSystem* input = System();
  return input ? input->acceleration() : InputSystem::restingAcceleration;
}

bool Input::backPressed() {
  const InputSystem* input = System();
  return input && input->backPressed();
}

bool Input::backReleased() {
  const InputSystem* input = System();
  return input && input->backReleased();
}

bool Input::hasFocus() {
  const InputSystem* input = System();
  return !input || input->hasFocus();
}

bool Input::tiltAvailable() {
  const InputSystem* input = System();
  return !input || input->tiltAvailable();
}

bool Input::multiTouchEnabled() {
  const InputSystem* input = System();
  return !input || input->multiTouchEnabled();
}

void Input::SetMultiTouchEnabled(bool enabled) {
  InputSystem* input = System();
  QV_ASSERT(input, "the engine has no input system");
  input->SetMultiTouchEnabled(enabled);
}

std::string_view TouchPhaseName(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Began:
      return "Began";
    case TouchPhase::Moved:
      return "Moved";
    case TouchPhase::Stationary:
      return "Stationary";
    case TouchPhase::Ended:
      return "Ended";
  }
  // Reached only by a value outside the enumerators; with no default case, compilers can warn
  // about an unhandled phase.
  return "?";
}

}  // namespace qv
