/*
 * Plays levels by turning taps and the back key into console commands, and moves time on itself by
 * running the engine one frame at a time. The waits are measured in real time, so they go on
 * counting while a pause holds the time scale at 0. Entering a level ends in TapToStart, and the
 * wiring check expects the live run it leaves behind. Fatal assertions in these helpers leave only
 * the helper itself, so callers look at HasFatalFailure before going on.
 */
#include "game/levels/level_fixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/console/input_commands.h"
#include "engine/ui/text.h"
#include "game/core/gameplay.h"
#include "game/levels/course_run.h"
#include "game/shell/android_back.h"

namespace qv::testing {
namespace {

// The back key answers again this long after a screen opened or closed.
constexpr double backLockout = 0.3;
// Room for the frames around a hand-over.
constexpr double margin = 0.1;
// The pause panel slides in within 0.15 s of real time.
constexpr double pauseSlide = 0.15;
// The resume countdown is 1.8 s of real time.
constexpr double countdown = 1.8;
// Intro, control choice and springing start screen of any level entry.
constexpr double startLimit = 8;

// Walks the whole JSON tree: an object whose "prefab" is "Star" counts one and its members are
// still searched, so a star nested inside another star gives 2. Plain values give 0.
int CountStars(const nlohmann::json& value) {
  int stars = 0;
  if (value.is_object()) {
    const auto prefab = value.find("prefab");
    if (prefab != value.end() && *prefab == "Star") ++stars;
    for (const auto& item : value.items()) stars += CountStars(item.value());
  } else if (value.is_array()) {
    for (const auto& item : value) stars += CountStars(item);
  }
  return stars;
}

}  // namespace

std::filesystem::path LevelFile(int level) {
  return std::filesystem::path(QV_SOURCE_DIR) / "levels" / ("level_" + std::to_string(level) + ".json");
}

int StarsInLevelFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // The last two arguments make bad JSON throw and let comments in the file pass. A file that
  // cannot be opened gives empty text, which throws too rather than counting as 0 stars.
  return CountStars(nlohmann::json::parse(text, nullptr, true, true));
}

LevelDriver::LevelDriver(Engine& engine) : engine_(engine) {
  console_ = std::make_unique<Console>(engine_, consoleOut_, consoleErr_);
  RegisterInputCommands(*console_);
}

bool LevelDriver::Shown(const std::string& name) const {
  for (GameObject* object : engine_.LiveObjects()) {
    if (object->name() == name) return object->activeInHierarchy();
  }
  return false;
}

bool LevelDriver::Tap(const std::string& control) {
  try {
    // A refused tap arrives as a ConsoleError and becomes false with its text kept in `refusal`. A
    // later tap that succeeds does not clear that text, so read it only after a false.
    console_->Execute("tap " + control);
  } catch (const ConsoleError& error) {
    refusal = error.what();
    return false;
  }
  return true;
}

void LevelDriver::PressBack() { console_->Execute("back"); }

void LevelDriver::Tilt(Vec3 reading) { engine_.GetSystem<InputSystem>()->scripted().Tilt(reading); }

void LevelDriver::TapPause() {
  ASSERT_TRUE(Tap("Pause")) << refusal;
  RunSeconds(pauseSlide + margin);
}

bool LevelDriver::RunUntil(const std::function<bool()>& done, double limit) {
  const double end = engine_.time().realtime + limit;
  // The condition is tested before the clock, so one that already holds costs no frame and one met
  // by the very last frame still counts.
  while (!done()) {
    if (engine_.time().realtime >= end) return false;
    engine_.Frame(frameLength);
  }
  return true;
}

void LevelDriver::RunSeconds(double seconds) {
  // The small slack keeps rounding in the summed frame times from adding one frame too many.
  const double end = engine_.time().realtime + seconds - 1e-9;
  while (engine_.time().realtime < end) engine_.Frame(frameLength);
}

void LevelDriver::TapToStart(const std::string& scene) {
  const double end = engine_.time().realtime + startLimit;
  bool confirmed = false;
  // The start control is tried every frame, and a refusal just means it is not open yet. Each
  // refused try runs one frame, until the 8 s limit or a change of scene fails the test.
  while (!Tap("TapToStart")) {
    ASSERT_EQ(engine_.activeScene(), scene) << "left for another scene; " << engine_.lastSceneError();
    ASSERT_LT(engine_.time().realtime, end) << refusal;
    // Once the screen has grown to full size, and only once: its button
    // takes presses until the screen has shrunk away again.
    const GameObject* choice = engine_.Find("controlScreen");
    // `confirmed` takes the tap's own result, so a refused press is tried again next frame and an
    // accepted one is never repeated.
    if (!confirmed && choice && choice->transform().localScale().x >= 1) confirmed = Tap("TapSkipControl");
    engine_.Frame(frameLength);
  }
  ASSERT_EQ(engine_.activeScene(), scene);
  ASSERT_TRUE(Gameplay::Instance() && Gameplay::Instance()->playGame);
}

void LevelDriver::EnterLoadedLevel(const std::string& scene, double limit) {
  // Only the scene's name is compared, so this returns at once when that scene is already active;
  // it cannot tell a reload of the same scene.
  const bool arrived = RunUntil([&] { return engine_.activeScene() == scene; }, limit);
  ASSERT_TRUE(arrived) << "still in " << engine_.activeScene() << "; " << engine_.lastSceneError();
  TapToStart(scene);
}

void LevelDriver::ExpectLiveRunWiredToItsScene(const std::string& scene, int level,
                                               const std::filesystem::path& file) {
  Gameplay* gameplay = Gameplay::Instance();
  ASSERT_TRUE(gameplay && gameplay->playGame);
  EXPECT_EQ(engine_.activeScene(), scene);
  EXPECT_EQ(gameplay->currentLevel, level);
  EXPECT_TRUE(Shown("gameplay"));
  const GameObject* counter = engine_.Find("starsCount");
  ASSERT_NE(counter, nullptr);
  EXPECT_EQ(counter->GetComponent<Text>()->text, "0/" + std::to_string(StarsInLevelFile(file)));

  TapPause();
  if (::testing::Test::HasFatalFailure()) return;
  EXPECT_FALSE(gameplay->playGame);
  EXPECT_EQ(engine_.time().timeScale, 0);
  EXPECT_TRUE(Shown("pause"));
  // While paused the back state is `gameplay`, and in the live run below it is `pause`: the state
  // names where the key leads, not where the game is.
  ASSERT_EQ(AndroidBack::CurrentState(), BackState::gameplay);

  ASSERT_TRUE(Tap("pause/Settings")) << refusal;
  ASSERT_TRUE(
      RunUntil([] { return AndroidBack::CurrentState() == BackState::settings; }, backLockout + margin))
      << "the settings never took the back key: " << BackStateName(AndroidBack::CurrentState());
  EXPECT_TRUE(Shown("settings"));

  // Back closes the settings and, once they are away, resumes.
  PressBack();
  const bool closed =
      RunUntil([] { return AndroidBack::CurrentState() == BackState::gameplay; }, backLockout + margin);
  ASSERT_TRUE(closed) << "back left the settings open: " << BackStateName(AndroidBack::CurrentState());
  EXPECT_FALSE(Shown("settings"));
  EXPECT_TRUE(Shown("pause"));
  PressBack();
  // The time scale returns to 1 only when the countdown ends, so up to 1.8 + 0.1 = 1.9 s of real
  // time is allowed.
  const bool resumed = RunUntil([&] { return engine_.time().timeScale == 1; }, countdown + margin);
  ASSERT_TRUE(resumed) << "back did not resume: " << BackStateName(AndroidBack::CurrentState());
  EXPECT_TRUE(gameplay->playGame);
  EXPECT_TRUE(Shown("gameplay"));
  EXPECT_FALSE(Shown("pause"));
  EXPECT_EQ(AndroidBack::CurrentState(), BackState::pause);

  PressBack();
  // One frame is enough here, because only the pause itself is checked and not the panel's slide.
  engine_.Frame(frameLength);
  EXPECT_FALSE(gameplay->playGame) << "back did not pause the live run";
  EXPECT_TRUE(Shown("pause"));
}

LevelTest::LevelTest() {
  // The systems go in before the driver, which expects an engine that already has them.
  InstallGameSystems(*engine);
  driver = std::make_unique<LevelDriver>(*engine);
}

}  // namespace qv::testing
