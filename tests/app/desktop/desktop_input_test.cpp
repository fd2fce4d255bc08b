#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "app/desktop_input.h"

namespace qv {
namespace {

// A hidden window on SDL's dummy video driver stands in for the game's.
class DesktopInputTest : public ::testing::Test {
 protected:
  DesktopInputTest() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_Init(SDL_INIT_VIDEO);
    window = SDL_CreateWindow("test", 0, 0, 1280, 720, SDL_WINDOW_HIDDEN);
    input = std::make_unique<DesktopInput>(window);
  }
  ~DesktopInputTest() override {
    input.reset();
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }
  void Key(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    input->Handle(e);
  }
  void Window(SDL_WindowEventID event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(event);
    input->Handle(e);
  }
  // The focus changes the game heard, in order.
  std::vector<bool> FocusChanges() {
    std::vector<bool> changes;
    for (const InputEvent& event : Poll()) {
      if (event.kind == InputEvent::Kind::Focus) changes.push_back(event.focus);
    }
    return changes;
  }
  std::vector<InputEvent> Poll() {
    std::vector<InputEvent> events;
    input->Poll(events);
    return events;
  }
  SDL_Window* window = nullptr;
  std::unique_ptr<DesktopInput> input;
};

TEST_F(DesktopInputTest, KeysArePassedOnAsTheGamesKeysWithTheSystemsRepeatsMarked) {
  ASSERT_NE(window, nullptr) << SDL_GetError();
  const struct {
    SDL_Scancode code;
    qv::Key key;
  } cases[] = {{SDL_SCANCODE_LEFT, qv::Key::Left},   {SDL_SCANCODE_D, qv::Key::D},          {SDL_SCANCODE_RSHIFT, qv::Key::Shift},
               {SDL_SCANCODE_TAB, qv::Key::Tab},     {SDL_SCANCODE_KP_ENTER, qv::Key::Enter}, {SDL_SCANCODE_SPACE, qv::Key::Space},
               {SDL_SCANCODE_AC_BACK, qv::Key::Escape}};
  for (const auto& c : cases) {
    Key(c.code, true);
    SDL_Event repeat{};
    repeat.type = SDL_KEYDOWN;
    repeat.key.keysym.scancode = c.code;
    repeat.key.repeat = 1;
    input->Handle(repeat);
    Key(c.code, false);
    Key(SDL_SCANCODE_F5, true);  // not one of the game's keys
    std::vector<InputEvent> keys;
    for (const InputEvent& e : Poll()) {
      if (e.kind == InputEvent::Kind::KeyDown || e.kind == InputEvent::Kind::KeyUp) keys.push_back(e);
    }
    ASSERT_EQ(keys.size(), 3u) << KeyName(c.key);
    for (const InputEvent& e : keys) EXPECT_EQ(e.key, c.key) << KeyName(c.key);
    EXPECT_EQ(keys[0].kind, InputEvent::Kind::KeyDown);
    EXPECT_FALSE(keys[0].repeat);
    EXPECT_TRUE(keys[1].repeat);
    EXPECT_EQ(keys[2].kind, InputEvent::Kind::KeyUp);
  }
}

TEST_F(DesktopInputTest, EscapeIsPassedOnAndTheMouseIsFingerZero) {
  ASSERT_NE(window, nullptr) << SDL_GetError();
  Key(SDL_SCANCODE_ESCAPE, true);
  Key(SDL_SCANCODE_ESCAPE, false);
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 640;
  e.button.y = 180;
  input->Handle(e);
  std::vector<InputEvent::Kind> kinds;
  Vec2 pressed{-1, -1};
  for (const InputEvent& event : Poll()) {
    kinds.push_back(event.kind);
    if (event.kind == InputEvent::Kind::TouchDown) pressed = event.position;
  }
  const auto has = [&](InputEvent::Kind k) { return std::find(kinds.begin(), kinds.end(), k) != kinds.end(); };
  EXPECT_TRUE(has(InputEvent::Kind::KeyDown));
  EXPECT_TRUE(has(InputEvent::Kind::KeyUp));
  ASSERT_TRUE(has(InputEvent::Kind::TouchDown));
  // Screen pixels have their origin at the bottom left: a quarter down is
  // three quarters up.
  const Vec2 drawable = [&] {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return Vec2{static_cast<float>(w), static_cast<float>(h)};
  }();
  EXPECT_NEAR(pressed.x / drawable.x, 0.5f, 0.01f);
  EXPECT_NEAR(pressed.y / drawable.y, 0.75f, 0.01f);
}

// A browser tab that is hidden keeps its focus, and one that loses focus
// may stay visible: either is a focus loss for the game, reported once.
TEST_F(DesktopInputTest, LosingFocusOrVisibilityIsOneFocusLossUntilBothAreBack) {
  ASSERT_NE(window, nullptr) << SDL_GetError();
  Window(SDL_WINDOWEVENT_HIDDEN);
  Window(SDL_WINDOWEVENT_FOCUS_LOST);
  EXPECT_EQ(FocusChanges(), std::vector<bool>{false});
  Window(SDL_WINDOWEVENT_SHOWN);
  EXPECT_EQ(FocusChanges(), std::vector<bool>{});
  Window(SDL_WINDOWEVENT_FOCUS_GAINED);
  EXPECT_EQ(FocusChanges(), std::vector<bool>{true});
  Window(SDL_WINDOWEVENT_FOCUS_LOST);
  Window(SDL_WINDOWEVENT_FOCUS_GAINED);
  Window(SDL_WINDOWEVENT_MINIMIZED);
  Window(SDL_WINDOWEVENT_RESTORED);
  EXPECT_EQ(FocusChanges(), (std::vector<bool>{false, true, false, true}));
}

// A gamepad as SDL makes one for tests: plugged in, its buttons and stick
// set, and pulled out, each heard through SDL's own events.
class VirtualPad {
 public:
  VirtualPad() {
    index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                       SDL_CONTROLLER_BUTTON_MAX, 0);
    if (index_ >= 0) joystick_ = SDL_JoystickOpen(index_);
  }
  ~VirtualPad() { Unplug(); }
  bool plugged() const { return joystick_ != nullptr; }
  void Button(SDL_GameControllerButton button, bool down) { SDL_JoystickSetVirtualButton(joystick_, button, down); }
  void Axis(SDL_GameControllerAxis axis, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick_, axis, value); }
  void Unplug() {
    if (!joystick_) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }
  }

 private:
  int index_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

class GamepadTest : public DesktopInputTest {
 protected:
  // SDL keeps a pad's events from a window without the keyboard focus, and
  // the hidden test window never has it (SDL_Quit forgets hints: set anew).
  GamepadTest() { SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1"); }
  // What the window host does each frame: every SDL event to the input.
  std::vector<InputEvent> Pump() {
    SDL_JoystickUpdate();
    SDL_GameControllerUpdate();
    for (SDL_Event e; SDL_PollEvent(&e);) input->Handle(e);
    std::vector<InputEvent> pad;
    for (const InputEvent& e : Poll()) {
      if (e.kind == InputEvent::Kind::PadButtonDown || e.kind == InputEvent::Kind::PadButtonUp ||
          e.kind == InputEvent::Kind::PadAxisMoved) {
        pad.push_back(e);
      }
    }
    return pad;
  }
  static bool Has(const std::vector<InputEvent>& events, InputEvent::Kind kind, PadButton button) {
    return std::any_of(events.begin(), events.end(), [&](const InputEvent& e) { return e.kind == kind && e.button == button; });
  }
  static float Last(const std::vector<InputEvent>& events, PadAxis axis, float none) {
    float value = none;
    for (const InputEvent& e : events) {
      if (e.kind == InputEvent::Kind::PadAxisMoved && e.axis == axis) value = e.value;
    }
    return value;
  }
};

TEST_F(GamepadTest, APadPluggedInWhileTheGameRunsIsHeardAndPulledOutLetsGoOfItsButtonsAndStick) {
  ASSERT_NE(window, nullptr) << SDL_GetError();
  EXPECT_TRUE(Pump().empty());
  auto pad = std::make_unique<VirtualPad>();
  ASSERT_TRUE(pad->plugged()) << SDL_GetError();
  Pump();
  pad->Button(SDL_CONTROLLER_BUTTON_A, true);
  pad->Axis(SDL_CONTROLLER_AXIS_LEFTY, -32767);  // pushed up
  std::vector<InputEvent> heard = Pump();
  EXPECT_TRUE(Has(heard, InputEvent::Kind::PadButtonDown, PadButton::A));
  EXPECT_FLOAT_EQ(Last(heard, PadAxis::LeftY, 0), 1.0f);
  // Pulled out with A held and the stick pushed: the game must not go on
  // pressing or steering.
  pad->Unplug();
  heard = Pump();
  EXPECT_TRUE(Has(heard, InputEvent::Kind::PadButtonUp, PadButton::A));
  EXPECT_FLOAT_EQ(Last(heard, PadAxis::LeftY, 1), 0.0f);
  // Plugged in again, the pad plays again.
  pad = std::make_unique<VirtualPad>();
  ASSERT_TRUE(pad->plugged()) << SDL_GetError();
  Pump();
  pad->Button(SDL_CONTROLLER_BUTTON_B, true);
  pad->Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
  heard = Pump();
  EXPECT_TRUE(Has(heard, InputEvent::Kind::PadButtonDown, PadButton::B));
  EXPECT_FLOAT_EQ(Last(heard, PadAxis::LeftX, 0), 1.0f);
}

TEST_F(GamepadTest, OnePadPlaysAndTheSecondTakesOverWhenTheFirstIsPulledOut) {
  ASSERT_NE(window, nullptr) << SDL_GetError();
  auto first = std::make_unique<VirtualPad>();
  VirtualPad second;
  ASSERT_TRUE(first->plugged() && second.plugged()) << SDL_GetError();
  Pump();
  second.Button(SDL_CONTROLLER_BUTTON_X, true);
  EXPECT_FALSE(Has(Pump(), InputEvent::Kind::PadButtonDown, PadButton::X));
  second.Button(SDL_CONTROLLER_BUTTON_X, false);
  Pump();
  first->Unplug();
  Pump();
  second.Button(SDL_CONTROLLER_BUTTON_Y, true);
  EXPECT_TRUE(Has(Pump(), InputEvent::Kind::PadButtonDown, PadButton::Y));
}

}  // namespace
}  // namespace qv
