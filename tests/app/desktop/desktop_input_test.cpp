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

TEST_F(DesktopInputTest, ArrowKeysTiltTheVirtualDeviceWhichEasesBackToRest) {
  ASSERT_NE(window, nullptr) << SDL_GetError();
  const Vec3 rest = input->VirtualAcceleration();
  EXPECT_NEAR(rest.z, -1, 1e-5f);
  Key(SDL_SCANCODE_UP, true);
  for (int i = 0; i < 60; ++i) input->Update(1.0f / 60);
  const Vec3 forward = input->VirtualAcceleration();
  EXPECT_GT(forward.y, 0.3f);  // tipped forward, as a player rolls the ball ahead
  EXPECT_NEAR(glm::length(forward), 1, 1e-4f);
  Key(SDL_SCANCODE_UP, false);
  Key(SDL_SCANCODE_D, true);
  for (int i = 0; i < 60; ++i) input->Update(1.0f / 60);
  EXPECT_GT(input->VirtualAcceleration().x, 0.3f);
  Key(SDL_SCANCODE_D, false);
  input->Update(1.0f / 60);
  EXPECT_GT(input->VirtualAcceleration().x, 0.1f);  // slowly, not at once
  for (int i = 0; i < 300; ++i) input->Update(1.0f / 60);
  EXPECT_NEAR(glm::length(input->VirtualAcceleration() - rest), 0, 1e-3f);
}

TEST_F(DesktopInputTest, EscapeIsTheBackKeyAndTheMouseIsFingerZero) {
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
  EXPECT_TRUE(has(InputEvent::Kind::BackDown));
  EXPECT_TRUE(has(InputEvent::Kind::BackUp));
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
