// F11 and back on a real X display (Xvfb in the tests): what the game draws
// and hears as its screen is the window's size as the X server has it, so
// the picture fills the window whole after every change.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/desktop_input.h"
#include "engine/render/gl_window.h"

#include <SDL_syswm.h>

namespace qv {
namespace {

struct Size {
  int width = 0, height = 0;
  bool operator==(const Size&) const = default;
};

void PrintTo(const Size& size, std::ostream* out) { *out << size.width << "x" << size.height; }

class FullScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    GlWindowOptions options;
    options.width = 640;
    options.height = 360;
    options.vsync = false;
    std::string error;
    window_ = GlWindow::Open(options, error);
    ASSERT_NE(window_, nullptr) << error;
    input_ = std::make_unique<DesktopInput>(window_->window());
  }
  void TearDown() override {
    input_.reset();
    window_.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // The window host's frames while the X server and any window manager
  // carry the change out; the screen sizes the game heard.
  std::vector<Size> Settle() {
    std::vector<Size> heard;
    for (int frame = 0; frame < 40; ++frame) {
      for (SDL_Event e; SDL_PollEvent(&e);) input_->Handle(e);
      std::vector<InputEvent> events;
      input_->Poll(events);
      for (const InputEvent& e : events) {
        if (e.kind == InputEvent::Kind::ScreenSize) {
          heard.push_back({static_cast<int>(e.position.x), static_cast<int>(e.position.y)});
        }
      }
      SDL_Delay(10);
    }
    return heard;
  }

  Size Real() const {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window_->window(), &info) || info.subsystem != SDL_SYSWM_X11) return {};
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes)) return {};
    return {attributes.width, attributes.height};
  }

  Size Drawn() const { return {window_->drawableWidth(), window_->drawableHeight()}; }

  std::unique_ptr<GlWindow> window_;
  std::unique_ptr<DesktopInput> input_;
};

TEST_F(FullScreen, ToFullScreenAndBackTheDrawnSizeAndTheScreenAreTheWindowsRealSize) {
  Settle();
  ASSERT_EQ(Real(), (Size{640, 360}));
  EXPECT_EQ(Drawn(), Real());
  for (const bool full : {true, false, true, false}) {
    window_->SetFullscreen(full);
    const std::vector<Size> heard = Settle();
    const Size real = Real();
    EXPECT_EQ(Drawn(), real) << (full ? "full screen" : "windowed");
    // The screen the interface lays itself out on ends at that size too.
    if (!heard.empty()) {
      EXPECT_EQ(heard.back(), real) << (full ? "full screen" : "windowed");
    }
  }
  EXPECT_EQ(Real(), (Size{640, 360}));
}

}  // namespace
}  // namespace qv
