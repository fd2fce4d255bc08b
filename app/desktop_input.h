#pragma once
// The desktop's input for the input system: the mouse as finger 0 (held
// button drags), touchscreen fingers as fingers 1 and up, arrow keys or WASD
// tilting a virtual device that eases back to rest when let go, a gamepad's
// motion sensor as the accelerometer (or its left stick tilting the virtual
// device), Escape and the Android back key as the back key, window focus
// and visibility (a hidden window or page has lost focus), and the drawable
// size as the screen. The browser host feeds it the page's events, which
// SDL turns into the same ones. Fed by the window host with every
// SDL event; owned by the input system.

#include <cstdint>
#include <map>
#include <vector>

#include <SDL.h>

#include "engine/input/input_backend.h"

namespace qv {

class DesktopInput : public InputBackend {
 public:
  // Largest tilt the keys and the stick give, in degrees.
  static constexpr float maxTiltDegrees = 30;
  // How quickly the virtual device follows the keys and returns to rest.
  static constexpr float tiltSpeed = 5;
  static constexpr float restSpeed = 2.5f;

  explicit DesktopInput(SDL_Window* window);
  ~DesktopInput() override;

  void Handle(const SDL_Event& event);
  // Advances the virtual device by the real frame time.
  void Update(float realDelta);
  void Poll(std::vector<InputEvent>& events) override;

  Vec3 VirtualAcceleration() const;

 private:
  Vec2 ToScreen(float windowX, float windowY) const;
  Vec2 DrawableSize() const;
  int FingerFor(SDL_FingerID id, bool create);
  void HandleKey(const SDL_KeyboardEvent& key, bool down);
  void HandleWindow(Uint8 event);
  void OpenController(int index);
  void Push(InputEvent e) { queue_.push_back(e); }

  SDL_Window* window_;
  std::vector<InputEvent> queue_;
  bool mouseDown_ = false;
  // The game has focus while its window (or page) has it and can be seen.
  bool focused_ = true, visible_ = true;
  std::map<SDL_FingerID, int> fingers_;
  // Keys held: left, right, forward, back.
  bool left_ = false, right_ = false, forward_ = false, backward_ = false;
  // Virtual device angles in degrees: roll about the long side, pitch forward.
  float roll_ = 0, pitch_ = 0;
  SDL_GameController* controller_ = nullptr;
  bool sensor_ = false;
  Vec3 sensorReading_{0, 0, -1};
  Vec3 lastSent_{0, 0, 0};
  Vec2 lastScreen_{0, 0};
};

}  // namespace qv
