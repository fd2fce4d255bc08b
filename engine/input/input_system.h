#pragma once
// The engine's input: touches, the accelerometer, the back key, focus and the
// screen, gathered from the backends once per frame in the input phase (before
// the behaviours' frame step). Installed by the host; the game reads it
// through the `Input` facade.
//
// Per frame a finger changes phase at most once: a press and a release queued
// together are seen as Began in one frame and Ended in the next, so the
// interface always sees the press. The back key is different: a press and a
// release in one frame are both reported, and the game acts on the release.
//
// Keys and a gamepad come in as the platform-neutral Key and PadButton.
// Escape and the pad's B are the back key. The arrows, WASD and Shift (and
// the left stick) steer a VirtualTilt, which stands in for the
// accelerometer while it is off rest; at rest the last sensor reading is
// the acceleration. Losing focus lets go of every key and button.

#include <array>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input_backend.h"
#include "engine/input/screen.h"
#include "engine/input/scripted_input.h"
#include "engine/input/touch.h"
#include "engine/input/virtual_tilt.h"

namespace qv {

class InputSystem : public EngineSystem {
 public:
  // A device lying flat, screen up.
  static constexpr Vec3 restingAcceleration{0, 0, -1};
  static constexpr int order_ = -200;

  explicit InputSystem(Engine& engine) : engine_(engine) {}
  int order() const override { return order_; }
  void FrameInput() override;
  void CountHeld(Holdings& held) const override {
    held["input.touches"] = touches_.size();
    held["input.carried"] = carried_.size();
  }

  // Always present; tests and the console feed it.
  ScriptedInput& scripted() { return scripted_; }
  void AddBackend(std::unique_ptr<InputBackend> backend);

  // Touches seen this frame, in the order their fingers went down. With
  // multi-touch off only the first finger is seen.
  const std::vector<Touch>& touches() const { return touches_; }
  const Touch* FindTouch(int fingerId) const;
  // True while a finger is down (not Ended) or ignored because multi-touch is off.
  bool IsFingerDown(int fingerId) const;

  // The virtual tilt while it is off rest, else the sensor's last reading.
  Vec3 acceleration() const { return virtualTilt_.atRest() ? acceleration_ : virtualTilt_.Acceleration(); }
  const VirtualTilt& virtualTilt() const { return virtualTilt_; }

  bool KeyHeld(Key key) const { return keysHeld_[static_cast<std::size_t>(key)]; }
  // Presses of this frame in order, the system's repeats of held keys included.
  const std::vector<Key>& keysPressed() const { return keysPressed_; }
  bool PadButtonHeld(PadButton button) const { return padHeld_[static_cast<std::size_t>(button)]; }
  const std::vector<PadButton>& padButtonsPressed() const { return padPressed_; }
  // The left stick as the pad reports it, each axis -1 … 1, y up.
  Vec2 padStick() const { return padStick_; }

  bool backPressed() const { return backPressed_; }
  bool backReleased() const { return backReleased_; }
  bool backHeld() const { return backHeld_; }
  bool hasFocus() const { return hasFocus_; }
  // False where the device has nothing to tilt with: no motion sensor (or
  // none the player allowed) and no keys standing in for one.
  bool tiltAvailable() const { return tiltAvailable_; }

  bool multiTouchEnabled() const { return multiTouch_; }
  // Switching off keeps only the first finger; the others stay unseen until lifted.
  void SetMultiTouchEnabled(bool enabled);

  ScreenState& screen() { return screen_; }
  const ScreenState& screen() const { return screen_; }
  // A new size is told to every active behaviour (OnScreenResized).
  void SetScreenSize(int width, int height);

 private:
  void AgeTouches();
  // False when the event must wait for the next frame.
  bool ApplyTouch(const InputEvent& event);
  void Apply(const InputEvent& event);
  void ApplyKey(const InputEvent& event);
  void ApplyPad(const InputEvent& event);
  void ReleaseEverything();
  void SteerVirtualTilt();
  Touch* Find(int fingerId);
  bool AnyFingerDown() const;

  Engine& engine_;
  ScriptedInput scripted_;
  std::vector<std::unique_ptr<InputBackend>> backends_;
  std::vector<InputEvent> carried_;
  std::vector<Touch> touches_;
  std::set<int> ignoredFingers_;
  std::set<int> changedThisFrame_;
  Vec3 acceleration_ = restingAcceleration;
  bool backPressed_ = false;
  bool backReleased_ = false;
  bool backHeld_ = false;
  bool hasFocus_ = true;
  std::array<bool, keyCount> keysHeld_{};
  std::vector<Key> keysPressed_;
  std::array<bool, padButtonCount> padHeld_{};
  std::vector<PadButton> padPressed_;
  Vec2 padStick_{0, 0};
  VirtualTilt virtualTilt_;
  bool tiltAvailable_ = true;
  bool multiTouch_ = true;
  ScreenState screen_;
};

}  // namespace qv
