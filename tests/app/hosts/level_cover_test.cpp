// A level opened from the menu behind its loading screen, drawn frame by frame
// as a window draws it: the frame that builds the level makes none of its
// meshes, the rest are made while the loading screen still hides the level,
// and the level shows when the loading screen's timeline says, with nothing
// left to make on its first visible frame.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "app/command_line.h"
#include "app/game_setup.h"
#include "app/render_setup.h"
#include "engine/audio/audio_output.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/screen.h"
#include "engine/render/render_system.h"
#include "game/shell/loading.h"

namespace qv {
namespace {

constexpr double frameLength = 1.0 / 60.0;

class LevelCover : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display to draw on";
    setenv("SDL_VIDEODRIVER", "x11", 1);
    Log::SetEcho(false);
    std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-level-cover-XXXXXX").string();
    data_ = mkdtemp(pattern.data());
    InstallAudio(engine, AudioOutput::Silent);
    CommandLine options;
    options.headless = true;
    options.offscreen = true;
    options.dataDir = data_.string();
    std::string error;
    ASSERT_TRUE(SetUpGame(engine, options, error)) << error;
    SetUpRendering(engine);
    // A small frame: what is checked does not depend on its size.
    Screen::SetSize(320, 180);
    window_ = SetUpOffscreen(engine, options, error);
    ASSERT_TRUE(window_) << error;
    renderer = engine.GetSystem<RenderSystem>();
    ASSERT_NE(renderer, nullptr);
  }
  void TearDown() override {
    Log::SetEcho(true);
    // The renderer's GL objects go while their context is still there.
    window_.reset();
    std::error_code ignored;
    if (!data_.empty()) std::filesystem::remove_all(data_, ignored);
  }

  void RunSeconds(double seconds) {
    for (double t = 0; t < seconds; t += frameLength) engine.Frame(frameLength);
  }

  long long Meshes() const {
    const Holdings held = engine.Held();
    const auto found = held.find("render.meshes");
    return found == held.end() ? 0 : static_cast<long long>(found->second);
  }

  Engine engine;
  RenderSystem* renderer = nullptr;

 private:
  std::filesystem::path data_;
  std::unique_ptr<RenderWindow> window_;
};

TEST_F(LevelCover, ALevelsMeshesAreMadeUnderItsLoadingScreenAfterItsFirstFrameAndItShowsOnTime) {
  ASSERT_TRUE(engine.LoadSceneNow(Loading::menuScene));
  RunSeconds(2);
  ASSERT_NE(Loading::Instance(), nullptr);
  // As the level's button in the menu opens it.
  Loading::Instance()->LoadLevel(3);
  const int serial = engine.sceneSerial();
  for (int frame = 0; frame < 600 && engine.sceneSerial() == serial; ++frame) engine.Frame(frameLength);
  ASSERT_EQ(engine.activeScene(), "Level_3");

  // The frame that built the level has drawn it under its loading screen.
  long long meshes = Meshes();
  engine.Frame(frameLength);
  ASSERT_TRUE(renderer->stats().sceneHidden);
  EXPECT_EQ(Meshes(), meshes) << "the level's first frame made meshes";

  int hiddenFrames = 1;
  bool madeWhileHidden = false;
  for (; hiddenFrames < 600; ++hiddenFrames) {
    meshes = Meshes();
    engine.Frame(frameLength);
    if (!renderer->stats().sceneHidden) break;
    madeWhileHidden = madeWhileHidden || Meshes() > meshes;
  }
  EXPECT_TRUE(madeWhileHidden);
  EXPECT_EQ(Meshes(), meshes) << "meshes were left for the level's first visible frame";
  // The loading picture holds, then a fade to black hides its going; the
  // level shows on the first frame of the fade back (to within a frame).
  const double shownAfter = Loading::entryHold + Loading::entryFadeTime;
  EXPECT_NEAR(hiddenFrames, std::lround(shownAfter / frameLength) + 1, 1);
}

}  // namespace
}  // namespace qv
