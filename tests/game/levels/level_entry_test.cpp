// Every way into every level ends in a live run that answers to that
// level's own scene: from the menu, by a restart from the pause panel, by a
// fall without a checkpoint, and as the command line opens it; and the
// courses of levels/tests, which the command line opens, likewise. The way
// in by "NEXT" from the level before is taken where each course is played
// to its finish.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/core/game_manager.h"
#include "game/core/gameplay.h"
#include "game/core/pref_keys.h"
#include "game/levels/course_pilot.h"
#include "game/levels/course_routes.h"
#include "game/levels/level_fixture.h"
#include "game/scenes/game_scenes.h"
#include "game/shell/android_back.h"

namespace qv::testing {
namespace {

// The menu's intro, until the back key would open the exit box.
constexpr double menuIntroLimit = 6;
// A level's selection hands the back key over after 0.3 s.
constexpr double selectionLimit = 0.5;
// The black fade and the loading screen before a level opens.
constexpr double loadLimit = 2;
// The white fade of a restart.
constexpr double restartLimit = 1;
// A ball driven off the course's start is below it by then.
constexpr double fallLimit = 8;
// A fall restarts the level 1.5 s after it is noticed, behind a 0.5 s fade.
constexpr double fallRestartLimit = 2.5;

enum class Way { menu, restart, fall, commandLine };

struct EntryCase {
  std::string course;  // "Level22", or the name of a file of levels/tests
  int level;           // 0 for a file of levels/tests
  std::filesystem::path file;
  Way way;
};

std::string CaseName(const EntryCase& entry) {
  static const char* const ways[] = {"FromTheMenu", "ByARestart", "AfterAFall", "FromTheCommandLine"};
  return entry.course + ways[static_cast<int>(entry.way)];
}

void PrintTo(const EntryCase& entry, std::ostream* out) { *out << CaseName(entry); }

std::vector<EntryCase> EveryWayIntoEveryCourse() {
  std::vector<EntryCase> cases;
  for (int level : LevelsWithCourses()) {
    for (Way way : {Way::menu, Way::restart, Way::fall, Way::commandLine})
      cases.push_back({"Level" + std::to_string(level), level, LevelFile(level), way});
  }
  std::vector<std::filesystem::path> files;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(QV_SOURCE_DIR) / "levels/tests"))
    files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    for (Way way : {Way::restart, Way::fall, Way::commandLine})
      cases.push_back({file.stem().string(), 0, file, way});
  }
  return cases;
}

class LevelEntry : public LevelTest, public ::testing::WithParamInterface<EntryCase> {
 protected:
  std::string Scene() const {
    return GetParam().level > 0 ? "Level_" + std::to_string(GetParam().level) : std::string(levelFileScene);
  }

  // As `quorvel --level N` or `quorvel --level-file FILE` opens it: on a
  // fresh engine, before the persistent managers exist; a level is given
  // its number once it is built.
  void OpenFromCommandLine() {
    if (GetParam().level == 0) engine->SetSceneCatalog(MakeGameScenes(GetParam().file));
    ASSERT_TRUE(engine->LoadSceneNow(Scene())) << engine->lastSceneError();
    ASSERT_NE(GameManager::Instance(), nullptr);
    if (GetParam().level > 0) GameManager::Instance()->currentLevel = GetParam().level;
  }

  // A player who has finished every level before this one and confirmed
  // the control choice once.
  void ReturningPlayer() {
    pref::privacyConsent.Set(1);
    pref::controlSelect.Set(1);
    for (int level = 1; level < GetParam().level; ++level) Prefs::SetInt(pref::LevelProgressKey(level), 2);
    Prefs::SetInt(pref::LevelProgressKey(GetParam().level), pref::levelOpen);
  }

  // Waits for the load that was asked for to bring this level, then taps
  // to start it.
  void EnterAfterLoad(double limit) {
    const int before = engine->sceneSerial();
    Log::TakeRecent();
    const bool loaded = driver->RunUntil([&] { return engine->sceneSerial() != before; }, limit);
    std::string log;
    for (const std::string& line : Log::TakeRecent()) log += "\n  " + line;
    ASSERT_TRUE(loaded) << "nothing was loaded" << log;
    ASSERT_EQ(engine->activeScene(), Scene()) << log;
    driver->TapToStart(Scene());
  }

  void FromTheMenu() {
    ReturningPlayer();
    ASSERT_TRUE(engine->LoadSceneNow("Menu")) << engine->lastSceneError();
    ASSERT_TRUE(
        driver->RunUntil([] { return AndroidBack::CurrentState() == BackState::openExit; }, menuIntroLimit));
    // Until level 1 is finished, Play opens it directly.
    ASSERT_TRUE(driver->Tap("Play")) << driver->refusal;
    if (GetParam().level > 1) {
      ASSERT_TRUE(
          driver->RunUntil([] { return AndroidBack::CurrentState() == BackState::levels; }, selectionLimit));
      ASSERT_TRUE(driver->Tap("LevelButton_" + std::to_string(GetParam().level) + "/unlockButton"))
          << driver->refusal;
    }
    EnterAfterLoad(loadLimit);
  }

  void ByARestart() {
    OpenFromCommandLine();
    if (HasFatalFailure()) return;
    driver->TapToStart(Scene());
    if (HasFatalFailure()) return;
    driver->TapPause();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(driver->Tap("pause/Restart")) << driver->refusal;
    EnterAfterLoad(restartLimit);
  }

  // The device tilted fully back rolls the ball off the back of the start.
  void AfterAFall() {
    OpenFromCommandLine();
    if (HasFatalFailure()) return;
    driver->TapToStart(Scene());
    if (HasFatalFailure()) return;
    driver->Tilt(CoursePilot::DeviceReading({0, -CoursePilot::maximumTilt}));
    Gameplay* gameplay = Gameplay::Instance();
    ASSERT_TRUE(driver->RunUntil([&] { return !gameplay->playGame; }, fallLimit)) << "the ball never fell";
    ASSERT_EQ(pref::falls.Get(), 1);
    driver->Tilt(CoursePilot::DeviceReading({0, 0}));
    EnterAfterLoad(fallRestartLimit);
  }

  void FromTheCommandLine() {
    OpenFromCommandLine();
    if (HasFatalFailure()) return;
    driver->TapToStart(Scene());
  }
};

TEST_P(LevelEntry, EndsInALiveRunWhoseHudBackKeyAndSettingsAnswerToItsOwnScene) {
  switch (GetParam().way) {
    case Way::menu:
      FromTheMenu();
      break;
    case Way::restart:
      ByARestart();
      break;
    case Way::fall:
      AfterAFall();
      break;
    case Way::commandLine:
      FromTheCommandLine();
      break;
  }
  if (HasFatalFailure()) return;
  driver->ExpectLiveRunWiredToItsScene(Scene(), GetParam().level, GetParam().file);
}

INSTANTIATE_TEST_SUITE_P(EveryCourse, LevelEntry, ::testing::ValuesIn(EveryWayIntoEveryCourse()),
                         [](const ::testing::TestParamInfo<EntryCase>& info) {
                           return CaseName(info.param);
                         });

}  // namespace
}  // namespace qv::testing
