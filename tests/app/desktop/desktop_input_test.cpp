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

}  // namespace
}  // namespace qv
