// A long run holds nothing more after its first few scene loads: the game set
// up as the headless host sets it up, a player going from the menu to a level,
// restarting it and going back to the menu, again and again. What the engine
// holds (its census) and the live heap stay where they were.

#include <gtest/gtest.h>
#include <malloc.h>
#include <stdlib.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_setup.h"
#include "app/render_setup.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/services/ads_client.h"
#include "engine/services/analytics_client.h"
#include "game/shell/loading.h"

#if defined(__SANITIZE_ADDRESS__)
#define QV_HEAP_FROM_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV_HEAP_FROM_SANITIZER 1
#endif
#endif
#ifdef QV_HEAP_FROM_SANITIZER
// The sanitizer's own count, as <sanitizer/allocator_interface.h> declares it
// (GCC does not ship the header).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace qv {
namespace {

constexpr double frameLength = 1.0 / 60.0;
// Long enough for every fade and the loading screen of a load.
constexpr double loadPatience = 5;
// The splash opens the menu after its intro.
constexpr double splashPatience = 10;
// Time spent in each scene once it has opened.
constexpr double stay = 1;
// Levels of both episodes and several kinds of course; 22's security
// cameras name the ball across the restart.
const std::vector<int> levels = {1, 12, 21, 22, 27};
// Rounds before the count starts: first loads fill caches by design.
constexpr int warmUpRounds = 2;
constexpr int measuredRounds = 6;
// Bytes the live heap may differ by between two rounds that hold the same
// things (a string that happens to need more room, a hash table's spread).
constexpr long heapSlack = 16 * 1024;

// Bytes the program holds on its heap now.
long LiveHeapBytes() {
#ifdef QV_HEAP_FROM_SANITIZER
  return static_cast<long>(__sanitizer_get_current_allocated_bytes());
#elif defined(__GLIBC__)
  const struct mallinfo2 info = mallinfo2();
  return static_cast<long>(info.uordblks + info.hblkhd);
#else
  // The browser build's allocator has only the older count, in ints.
  const struct mallinfo info = mallinfo();
  return static_cast<long>(info.uordblks + info.hblkhd);
#endif
}

class LongRun : public ::testing::Test {
 protected:
  LongRun() {
    Log::SetEcho(false);
    std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-long-run-XXXXXX").string();
    data_ = mkdtemp(pattern.data());
    InstallAudio(engine, AudioOutput::Silent);
    CommandLine options;
    options.headless = true;
    options.dataDir = data_.string();
    std::string error;
    ready_ = SetUpGame(engine, options, error);
    EXPECT_TRUE(ready_) << error;
    SetUpRendering(engine);
  }
  ~LongRun() override {
    Log::SetEcho(true);
    Log::SetKeepRecent(true);
    std::error_code ignored;
    std::filesystem::remove_all(data_, ignored);
  }

  void RunSeconds(double seconds) {
    for (double t = 0; t < seconds; t += frameLength) engine.Frame(frameLength);
  }

  // Runs until `scene` has been loaded anew (a restart loads the same one)
  // and then a little longer in it.
  bool RunUntilLoaded(const std::string& scene, double patience = loadPatience) {
    const int serial = engine.sceneSerial();
    for (double t = 0; t < patience; t += frameLength) {
      engine.Frame(frameLength);
      if (engine.sceneSerial() != serial && engine.activeScene() == scene && engine.pendingScene().empty()) {
        RunSeconds(stay);
        return true;
      }
    }
    ADD_FAILURE() << "never reached " << scene << " anew (" << engine.lastSceneError() << ")";
    return false;
  }

  // What a console script's prints would take.
  void TakeRecords() {
    Log::TakeRecent();
    engine.GetSystem<AudioSystem>()->cues().Take();
    AnalyticsClient::For(engine).TakeRecent();
    AdsClient::For(engine).TakeRecent();
  }

  // Menu → level (as its button loads it) → restart → menu, for each level.
  // With `reader`, the console's records are taken after it, as a script's
  // prints would take them.
  bool Round(bool reader) {
    for (int level : levels) {
      const std::string scene = "Level_" + std::to_string(level);
      Loading::Instance()->LoadLevel(level);
      if (!RunUntilLoaded(scene)) return false;
      Loading::Instance()->Restart();
      if (!RunUntilLoaded(scene)) return false;
      Loading::Instance()->LoadMenu();
      if (!RunUntilLoaded("Menu")) return false;
    }
    if (reader) TakeRecords();
    return true;
  }

  // The census and the heap after some rounds, compared with those after the
  // first few.
  void ExpectFlat(bool reader) {
    ASSERT_TRUE(RunUntilLoaded("Menu", splashPatience));
    for (int round = 0; round < warmUpRounds; ++round) ASSERT_TRUE(Round(reader));
    const Holdings before = engine.Held();
    const long heapBefore = LiveHeapBytes();

    for (int round = 0; round < measuredRounds; ++round) ASSERT_TRUE(Round(reader));
    const Holdings after = engine.Held();
    const long heapAfter = LiveHeapBytes();

    for (const auto& [name, count] : after) {
      const auto found = before.find(name);
      EXPECT_EQ(count, found == before.end() ? 0 : found->second)
          << name << " after " << measuredRounds * levels.size() * 3 << " more loads";
    }
    EXPECT_LT(heapAfter - heapBefore, heapSlack) << "live heap " << heapBefore << " -> " << heapAfter << " bytes";
  }

  Engine engine;
  bool ready_ = false;

 private:
  std::filesystem::path data_;
};

TEST_F(LongRun, AfterTheFirstLoadsSceneLoadsLeaveTheEngineHoldingNoMoreThanBefore) {
  ASSERT_TRUE(ready_);
  ExpectFlat(true);
}

// The windowed game has no console to print its records: none are kept.
TEST_F(LongRun, WithoutAConsoleNothingIsKeptForOne) {
  ASSERT_TRUE(ready_);
  KeepNoConsoleRecords(engine);
  ExpectFlat(false);
  const Holdings held = engine.Held();
  for (const char* record : {"logLines", "audio.cueLines", "analytics.recent"}) {
    EXPECT_EQ(held.at(record), 0u) << record;
  }
}

}  // namespace
}  // namespace qv
