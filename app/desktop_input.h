#pragma once
// The desktop's input for the input system: the mouse as finger 0 (held
// button drags), touchscreen fingers as fingers 1 and up, the keys the game
// answers to (the input system steers its virtual tilt with them and takes
// Escape, or the Android back key, as the back key), one gamepad's buttons,
// left stick and motion sensor (plugged in and out while the game runs),
// window focus and visibility (a hidden window or page has lost focus), and
// the drawable size as the screen. The browser host feeds it the page's
// events, which SDL turns into the same ones. Fed by the window host with every
// SDL event; owned by the input system.

#include <cstdint>
#include <map>
#include <vector>

#include <SDL.h>

#include "engine/input/input_backend.h"

namespace qv {

class DesktopInput : public InputBackend {
 public:
  explicit DesktopInput(SDL_Window* window);
  ~DesktopInput() override;

  void Handle(const SDL_Event& event);
  void Poll(std::vector<InputEvent>& events) override;

 private:
  Vec2 ToScreen(float windowX, float windowY) const;
  Vec2 DrawableSize() const;
  int FingerFor(SDL_FingerID id, bool create);
  void HandleKey(const SDL_KeyboardEvent& key, bool down);
  void HandleWindow(Uint8 event);
  void OpenController(int index);
  void CloseController(SDL_JoystickID id);
  void PadButtonEvent(Uint8 button, bool down);
  void Push(InputEvent e) { queue_.push_back(e); }

  SDL_Window* window_;
  std::vector<InputEvent> queue_;
  bool mouseDown_ = false;
  // The game has focus while its window (or page) has it and can be seen.
  bool focused_ = true, visible_ = true;
  std::map<SDL_FingerID, int> fingers_;
  SDL_GameController* controller_ = nullptr;
  SDL_JoystickID controllerId_ = -1;
  bool sensor_ = false;
  Vec2 lastScreen_{0, 0};
};

}  // namespace qv
