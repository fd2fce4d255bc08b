#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "game/core/best_runs.h"
#include "game/core/gameplay.h"
#include "game/core/replay_player.h"
#include "game/core/pref_keys.h"
#include "game/levels/course_routes.h"
#include "game/levels/course_run.h"
#include "game/levels/level_fixture.h"
#include "game/scenes/game_scenes.h"
#include "support/engine_fixture.h"

namespace qv::testing {
namespace {

// The ball counts as in the basket this close to the throw's last point.
constexpr float basketReach = 0.25f;

// The black fade and the loading screen before a level opens.
constexpr double loadLimit = 2;

// Every course three ways by tilt, and three ways by the joystick; but for
// the run by tilt as it is meant, which has a suite of its own.
std::vector<CourseCase> EveryOtherRun() {
  std::vector<CourseCase> cases;
#ifndef QV_PLAY_EACH_COURSE_ONCE
  for (const Steering steering : {Steering::Tilt, Steering::Joystick}) {
    for (int level : LevelsWithCourses()) {
      if (steering == Steering::Joystick) cases.push_back(NormalRun(level, steering));
      cases.push_back(CautiousRun(level, steering));
      cases.push_back(BriskRun(level, steering));
    }
  }
#endif
  return cases;
}

// A first-time player at the desktop steers the first episode's levels,
// their lifts and ferries included, with the arrow keys alone.
std::vector<CourseCase> KeyboardRuns() {
  std::vector<CourseCase> cases;
#ifndef QV_PLAY_EACH_COURSE_ONCE
  constexpr int keyboardLevels = 10;
  for (int level : LevelsWithCourses()) {
    if (level <= keyboardLevels) cases.push_back(KeyboardRun(level));
  }
#endif
  return cases;
}

std::vector<CourseCase> RunsAsMeant() {
  std::vector<CourseCase> cases;
  for (int level : LevelsWithCourses()) cases.push_back(NormalRun(level, Steering::Tilt));
  return cases;
}

void ExpectFinishedWithEveryStar(const CourseCase& course, const CourseOutcome& outcome) {
  ASSERT_EQ(outcome.failure, "");
  EXPECT_EQ(outcome.stars, outcome.starsTotal) << "missed" << outcome.missed << "; " << outcome.atFinish;
  EXPECT_EQ(outcome.resumeState, Gameplay::resumeFinish) << outcome.atFinish;
  EXPECT_LT(outcome.nearestToBasket, basketReach) << "the throw missed the basket";
  EXPECT_TRUE(outcome.finishPanelShown);
  EXPECT_TRUE(outcome.threeMarksShown) << outcome.atFinish;
  EXPECT_EQ(outcome.progress, 4);
  EXPECT_EQ(outcome.falls, 0);
  EXPECT_EQ(outcome.checkpointRestores, 0);
  std::cout << course.name << ": " << outcome.timerSeconds << " s of play, " << outcome.waiting << " s waiting, "
            << outcome.stars << "/" << outcome.starsTotal << " stars\n";
}

class CoursePlaythrough : public EngineTest, public ::testing::WithParamInterface<CourseCase> {};

TEST_P(CoursePlaythrough, IsFinishedWithEveryStarWithoutAFall) {
  CourseRun run(*engine);
  ExpectFinishedWithEveryStar(GetParam(), run.Play(GetParam()));
}

// The best run the finish kept, played again headless through the real
// simulation, reaches the finish line with the same time and stars without
// ever straying a centimetre from its path. Under the sanitizers, where
// every run costs several times more, only every tenth level's is played.
void ExpectReplayMatches(Engine& engine, int level) {
#ifdef QV_PLAY_EACH_COURSE_ONCE
  if (level % 10 != 0) return;
#endif
  const std::optional<RunRecord> best = BestRuns::Load(level, CourseFingerprint(level));
  ASSERT_TRUE(best.has_value()) << "the finish kept no best run of level " << level;
  const ReplayPlayer::Outcome outcome = ReplayPlayer::For(engine).PlayThrough(*best);
  EXPECT_EQ(ReplayPlayer::EndingName(outcome.ending), std::string("finished"))
      << outcome.why << " at step " << outcome.departedAtStep << ", " << outcome.departure << " m off";
  EXPECT_EQ(outcome.timedSteps, best->timedSteps);
  EXPECT_EQ(outcome.stars, best->stars);
  EXPECT_EQ(outcome.seconds, best->seconds);
}

// The run by tilt as it is meant goes on from the finish panel by "NEXT",
// as a player goes from one level to the next.
class CoursePlayedAsMeant : public CoursePlaythrough {};

TEST_P(CoursePlayedAsMeant, IsFinishedWithEveryStarNextStartsTheLevelAfterItAndItsBestRunReplaysToTheSameFinish) {
  CourseRun run(*engine);
  ExpectFinishedWithEveryStar(GetParam(), run.Play(GetParam()));
  if (HasFatalFailure()) return;
  LevelDriver driver(*engine);
  ASSERT_TRUE(driver.Tap("menuButtons/resume")) << driver.refusal;
  const int level = GetParam().level;
  if (level == pref::levelCount) {
    // After the last level the button goes back to the menu.
    EXPECT_TRUE(driver.RunUntil([&] { return engine->activeScene() == "Menu"; }, loadLimit));
    ExpectReplayMatches(*engine, level);
    return;
  }
  driver.EnterLoadedLevel("Level_" + std::to_string(level + 1), loadLimit);
  if (HasFatalFailure()) return;
  driver.ExpectLiveRunWiredToItsScene(level + 1);
  if (HasFatalFailure()) return;
  ExpectReplayMatches(*engine, level);
}

INSTANTIATE_TEST_SUITE_P(Courses, CoursePlayedAsMeant, ::testing::ValuesIn(RunsAsMeant()),
                         [](const ::testing::TestParamInfo<CourseCase>& info) { return info.param.name; });
// Under the sanitizers each course is played only by tilt as it is meant.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(CoursePlaythrough);
INSTANTIATE_TEST_SUITE_P(Courses, CoursePlaythrough, ::testing::ValuesIn(EveryOtherRun()),
                         [](const ::testing::TestParamInfo<CourseCase>& info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(Keyboard, CoursePlaythrough, ::testing::ValuesIn(KeyboardRuns()),
                         [](const ::testing::TestParamInfo<CourseCase>& info) { return info.param.name; });

}  // namespace
}  // namespace qv::testing
