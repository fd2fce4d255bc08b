// Levels played through the real program on short test courses: from the
// menu's Play to the basket and on to the next level, falls with and
// without a checkpoint, and pausing by button and by back key.

#include <gtest/gtest.h>

#include <cmath>

#include "game_run.h"

namespace qv::flow {
namespace {

using Strings = std::vector<std::string>;

// From the splash to a live run of level 1 for a player who has accepted
// the privacy window; the ball then rolls straight ahead.
const char* const menuToRollingBall =
    "set pref privacyConsent int 1\nwait 9\ntap Play\nwait 6.5\n"
    "tap TapSkipControl\nwait 2\ntap TapToStart\nwait 2\ntilt 0 0.3 -0.95\n";

// A level opened directly, live, the ball resting on the start.
const char* const liveRun = "wait 4\ntap TapSkipControl\nwait 2.5\ntap TapToStart\nwait 2.5\n";

struct FinishCase {
  const char* course;
  const char* stars;         // the HUD counter at the finish
  const char* coins;         // booked: 4 a star
  const char* progress;      // Comp_1_ep1
  const char* nextProgress;  // Comp_2_ep1
  const char* nextUsable;    // the finish panel's next button
};

class FinishFlow : public ::testing::TestWithParam<FinishCase> {};

TEST_P(FinishFlow, ALevelRolledToTheBasketCountsItsStarsPaysFourCoinsAStarAndOpensTheNextLevelOnlyWhenPassing) {
  const FinishCase& c = GetParam();
  const std::filesystem::path levels = LevelsFolderWith(Course(c.course));
  const GameRun run = PlayScript(std::string(menuToRollingBall) +
                                     "wait 12\nprint scene\nprint starsCount\nprint finish\nprint finishStars\n"
                                     "print finishCoins\nprint finishBall1\nprint resume\nprint backstate\n"
                                     "print pref saveCoins\nprint pref Comp_1_ep1\nprint pref Comp_2_ep1\n"
                                     "print pref throwsToBasket\n"
                                     "tap menuButtons/resume\nwait 4\nprint scene\nprint Gameplay\n",
                                 RunOptions{{}, levels});
  EXPECT_EQ(Values(run.output, "starsCount.Text.text"), Strings{c.stars}) << run.output;
  EXPECT_EQ(Values(run.output, "finish.active"), Strings{"true"}) << run.output;
  EXPECT_EQ(Values(run.output, "pref saveCoins"), Strings{c.coins}) << run.output;
  EXPECT_EQ(Values(run.output, "finishCoins.Text.text"), Strings{"\"+" + std::string(c.coins) + "\""})
      << run.output;
  EXPECT_EQ(Values(run.output, "pref Comp_1_ep1"), Strings{c.progress}) << run.output;
  EXPECT_EQ(Values(run.output, "pref Comp_2_ep1"), Strings{c.nextProgress}) << run.output;
  EXPECT_EQ(Values(run.output, "pref throwsToBasket"), Strings{"1"}) << run.output;
  EXPECT_EQ(Values(run.output, "resume.Button.interactable"), Strings{c.nextUsable}) << run.output;
  EXPECT_EQ(Values(run.output, "backstate"), Strings{"none"}) << run.output;
  if (std::string(c.nextUsable) == "true") {
    // The next button loads level 2, which counts as level 2.
    EXPECT_EQ(Values(run.output, "scene"), (Strings{"Level_1", "Level_2"})) << run.output;
    EXPECT_EQ(Values(run.output, "Gameplay.Gameplay.currentLevel"), Strings{"2"}) << run.output;
    EXPECT_EQ(run.status, 0) << run.output;
  } else {
    // The greyed button cannot be pressed; the panel stays.
    EXPECT_EQ(Values(run.output, "scene"), Strings{"Level_1"}) << run.output;
    EXPECT_NE(run.output.find("menuButtons/resume is not interactable"), std::string::npos) << run.output;
  }
}

INSTANTIATE_TEST_SUITE_P(Courses, FinishFlow,
                         ::testing::Values(
                             // Three marks, the next level opened.
                             FinishCase{"short_course.json", "\"3/3\"", "12", "4", "1", "true"},
                             // No star: nothing earned, nothing opened.
                             FinishCase{"stars_aside_course.json", "\"0/3\"", "0", "1", "absent", "false"}));

TEST(FallFlow, AFallWithoutACheckpointRestartsTheLevelBehindTheWhiteFadeWithoutAClick) {
  const GameRun run = PlayScript(std::string(liveRun) +
                                     "print cues\ntilt 0 -0.3 -0.95\nwait 2.5\n"
                                     "print Gameplay\nprint backstate\nprint pref falls\n"
                                     "wait 4\nprint scene\nprint GameManager\nprint playerBall\nprint startScreen\n"
                                     "print controlScreen\nprint starsCount\nprint cues\n",
                                 OpenCourse("short_course.json"));
  ASSERT_EQ(run.status, 0) << run.output;
  // The ball went over the back edge and was noticed below the course.
  EXPECT_EQ(Values(run.output, "Gameplay.Gameplay.playGame"), Strings{"false"}) << run.output;
  EXPECT_EQ(Values(run.output, "backstate"), Strings{"none"}) << run.output;
  EXPECT_EQ(Values(run.output, "pref falls"), Strings{"1"}) << run.output;
  // The same level again, from its start, opened by the restart entry.
  EXPECT_EQ(Values(run.output, "scene"), Strings{"LevelFile"}) << run.output;
  EXPECT_EQ(Values(run.output, "GameManager.GameManager.restartLevel"), Strings{"true"}) << run.output;
  const auto positions = Values(run.output, "playerBall.position");
  ASSERT_EQ(positions.size(), 1u) << run.output;
  const Point ball = ParsePoint(positions[0]);
  EXPECT_NEAR(ball.z, 0, 0.1) << run.output;
  EXPECT_NEAR(ball.y, 0.15, 0.05) << run.output;
  EXPECT_EQ(Values(run.output, "startScreen.active"), Strings{"true"}) << run.output;
  EXPECT_EQ(Values(run.output, "controlScreen.active"), Strings{"false"}) << run.output;
  EXPECT_EQ(Values(run.output, "starsCount.Text.text"), Strings{"\"0/3\""}) << run.output;
  for (const std::string& cue : CueLines(After(run.output, "starsCount.Text.text", 1))) {
    EXPECT_NE(cue, "cue Click") << run.output;
  }
}

TEST(FallFlow, AFallAfterACheckpointOffersToResumeThereAndPutsTheBallBackOnIt) {
  const GameRun run = PlayScript(std::string(liveRun) +
                                     "tilt 0 0.3 -0.95\nwait 2.5\nprint checkpointIcon\nwait 3.5\n"
                                     "print checkpoint\nprint Gameplay\nprint backstate\n"
                                     "back\nframes 2\nprint checkpoint\n"
                                     "tap menuButtons/resume\nwait 0.55\nprint playerBall\n"
                                     "wait 2\nprint Gameplay\nprint backstate\nprint pref checkpointActicated\n",
                                 OpenCourse("gap_course.json"));
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(Values(run.output, "checkpointIcon.active"), Strings{"true"}) << run.output;
  // The panel waits for its button; the back key does nothing here.
  EXPECT_EQ(Values(run.output, "checkpoint.active"), (Strings{"true", "true"})) << run.output;
  EXPECT_EQ(Values(run.output, "Gameplay.Gameplay.resumeState"), (Strings{"1", "1"})) << run.output;
  EXPECT_EQ(Values(run.output, "backstate"), (Strings{"none", "pause"})) << run.output;
  const auto positions = Values(run.output, "playerBall.position");
  ASSERT_EQ(positions.size(), 1u) << run.output;
  const Point ball = ParsePoint(positions[0]);
  EXPECT_NEAR(ball.x, 0, 0.01) << run.output;
  EXPECT_NEAR(ball.z, 7.5, 0.01) << run.output;
  EXPECT_GT(ball.y, 0) << run.output;
  // After the white flash and the countdown the run is live again.
  EXPECT_EQ(Values(run.output, "Gameplay.Gameplay.playGame"), (Strings{"false", "true"})) << run.output;
  EXPECT_EQ(Values(run.output, "pref checkpointActicated"), Strings{"1"}) << run.output;
}

TEST(PauseFlow, PauseStopsTimeAndResumeCountsThreeTwoOneInRealTimeBeforePlayGoesOn) {
  const GameRun run = PlayScript(std::string(liveRun) +
                                     "print cues\ntap Pause\nframes 1\nprint timescale\nprint backstate\n"
                                     "wait 0.3\nprint pause\nprint cues\n"
                                     "tap pause/Resume\nwait 0.3\nprint calibrateTimer\nprint timescale\n"
                                     "wait 0.6\nprint calibrateTimer\nwait 0.6\nprint calibrateTimer\n"
                                     "print timescale\nwait 0.5\nprint timescale\nprint calibrate\nprint pause\n"
                                     "print gameplay\nprint backstate\n",
                                 OpenCourse("short_course.json"));
  ASSERT_EQ(run.status, 0) << run.output;
  // Frozen from the pause to the end of the count, 1.8 s after the press.
  EXPECT_EQ(Values(run.output, "timescale"), (Strings{"0", "0", "0", "1"})) << run.output;
  EXPECT_EQ(Values(run.output, "calibrateTimer.Text.text"), (Strings{"\"3\"", "\"2\"", "\"1\""})) << run.output;
  EXPECT_EQ(Values(run.output, "pause.active"), (Strings{"true", "false"})) << run.output;
  EXPECT_EQ(Values(run.output, "calibrate.active"), Strings{"false"}) << run.output;
  EXPECT_EQ(Values(run.output, "gameplay.active"), Strings{"true"}) << run.output;
  EXPECT_EQ(Values(run.output, "backstate"), (Strings{"gameplay", "pause"})) << run.output;
  const auto pauseCues = CueLines(After(run.output, "pause.RectTransform.localPosition", 1));
  EXPECT_NE(std::find(pauseCues.begin(), pauseCues.end(), "cue Click"), pauseCues.end()) << run.output;
}

TEST(PauseFlow, TheBackKeyPausesALiveRunAndASecondPressResumesIt) {
  const GameRun run = PlayScript(std::string(liveRun) +
                                     "back\nframes 1\nprint timescale\nprint backstate\nprint pause\n"
                                     "print Gameplay\nwait 0.3\nback\nwait 2\nprint timescale\nprint backstate\n"
                                     "print Gameplay\n",
                                 OpenCourse("short_course.json"));
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(Values(run.output, "timescale"), (Strings{"0", "1"})) << run.output;
  EXPECT_EQ(Values(run.output, "backstate"), (Strings{"gameplay", "pause"})) << run.output;
  EXPECT_EQ(Values(run.output, "pause.active"), Strings{"true"}) << run.output;
  EXPECT_EQ(Values(run.output, "Gameplay.Gameplay.playGame"), (Strings{"false", "true"})) << run.output;
}

}  // namespace
}  // namespace qv::flow

namespace qv::flow {
namespace {

TEST(CourseFileFlow, ACourseOpenedFromAFileFinishesAsACourseAndWritesNoLevelProgress) {
  const GameRun run = PlayScript(
      "wait 4\ntap TapSkipControl\nwait 2.5\ntap TapToStart\nwait 2.5\ntilt 0 0.3 -0.95\nwait 12\n"
      "print finish\nprint finishTitle\nprint pref Comp_0_ep1\nprint pref Comp_1_ep1\nprint pref throwsToBasket\n",
      OpenCourse("short_course.json"));
  EXPECT_EQ(Values(run.output, "finish.active"), (std::vector<std::string>{"true"})) << run.output;
  // Not "LEVEL 0 COMPLETE": the file is no numbered level.
  EXPECT_EQ(Values(run.output, "finishTitle.Text.text"), (std::vector<std::string>{"\"COURSE COMPLETE\""}))
      << run.output;
  EXPECT_EQ(Values(run.output, "pref Comp_0_ep1"), (std::vector<std::string>{"absent"})) << run.output;
  // Level 1 stays as the first start left it: open, not finished.
  EXPECT_EQ(Values(run.output, "pref Comp_1_ep1"), (std::vector<std::string>{"1"})) << run.output;
  EXPECT_EQ(Values(run.output, "pref throwsToBasket"), (std::vector<std::string>{"1"})) << run.output;
}

}  // namespace
}  // namespace qv::flow
