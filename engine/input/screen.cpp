/*
 * Serves the current engine's screen state, or fixed defaults where there is no input system to
 * keep one. Reads work either way, while the setters assert that the system exists.
 */
#include "engine/input/screen.h"

#include "engine/input/input.h"
#include "engine/input/input_system.h"

namespace qv {
namespace {
const ScreenState& Current() {
  static const ScreenState defaults;
  const InputSystem* input = Input::System();
  return input ? input->screen() : defaults;
}
ScreenState& Writable() {
  InputSystem* input = Input::System();
  QV_ASSERT(input, "the screen is kept by the input system, which this engine lacks");
  return input->screen();
}
}  // namespace

Rect ScreenState::SafeArea() const {
  // One side at or below zero is enough to mean the whole screen, (0, 0, 1920, 1080) at the
  // default size.
  if (safeArea.width <= 0 || safeArea.height <= 0) {
    return {0, 0, static_cast<float>(width), static_cast<float>(height)};
  }
  return safeArea;
}

int Screen::width() { return Current().width; }
int Screen::height() { return Current().height; }
Vec2 Screen::size() { return {static_cast<float>(width()), static_cast<float>(height())}; }
Rect Screen::safeArea() { return Current().SafeArea(); }

void Screen::SetSize(int width, int height) {
  QV_ASSERT(width > 0 && height > 0, "a screen has a size");
  InputSystem* input = Input::System();
  QV_ASSERT(input, "the screen is kept by the input system, which this engine lacks");
  // Goes through the input system so that a changed size is broadcast; SetSafeArea writes the
  // field directly and tells nobody.
  input->SetScreenSize(width, height);
}

void Screen::SetSafeArea(const Rect& area) { Writable().safeArea = area; }

}  // namespace qv
