// The game as a player starts it: the splash hands over to the menu on
// time, the back key opens and closes the exit box, and Play on a fresh
// install goes straight into level 1 with the control choice.

#include <gtest/gtest.h>

#include "game_run.h"

namespace qv::flow {
namespace {

using Strings = std::vector<std::string>;

TEST(StartFlow, TheSplashOpensTheMenuAfterFivePointFiveFiveSecondsAndTheBackKeyOpensAndClosesTheExitBox) {
  // Frames of 1/60 s: 326 end just before 5.55 s, 10 more just after it.
  const GameRun run = PlayScript(
      "frames 326\nprint scene\nframes 10\nprint scene\n"
      "wait 4\nprint backstate\n"
      "back\nframes 1\nprint backstate\nprint exitBox\n"
      "wait 0.35\nprint backstate\n"
      "back\nframes 1\nprint backstate\nprint exitBox\n");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(Values(run.output, "scene"), (Strings{"Splash", "Menu"})) << run.output;
  // Idle menu, the box opening (the state follows 0.3 s later), the box
  // open, and closed again by the second press.
  EXPECT_EQ(Values(run.output, "backstate"), (Strings{"openExit", "openExit", "closeExit", "openExit"}))
      << run.output;
  EXPECT_EQ(Values(run.output, "exitBox.active"), (Strings{"true", "false"})) << run.output;
}

TEST(StartFlow, PlayOnAFreshInstallStartsLevelOneThroughTheControlChoiceAndTheStartScreen) {
  // The privacy window comes up a second into the first menu and has to be
  // accepted before anything under it can be pressed.
  const GameRun run = PlayScript(
      "wait 9\ntap IAccept\ntap Ok\nwait 0.5\n"
      "tap Play\nwait 2.5\nprint scene\nprint events\n"
      "wait 4\nprint controlScreen\nprint startScreen\n"
      "tap controlJoystickBtn\ntap TapSkipControl\nwait 2\nprint startScreen\nprint Gameplay\n"
      "tap TapToStart\nwait 2\nprint Gameplay\nprint backstate\nprint timescale\n"
      "print pref controlSelect\nprint pref saveControl\n");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(Values(run.output, "scene"), Strings{"Level_1"}) << run.output;
  for (const char* event : {"event Play\n", "event SelectedLevel_1\n", "event StartLevel_1\n"}) {
    EXPECT_NE(run.output.find(event), std::string::npos) << event << run.output;
  }
  EXPECT_EQ(Values(run.output, "controlScreen.active"), Strings{"true"}) << run.output;
  // Hidden behind the choice, shown once the choice is confirmed.
  EXPECT_EQ(Values(run.output, "startScreen.active"), (Strings{"false", "true"})) << run.output;
  // Waiting for the tap, then live after the tap and the countdown.
  EXPECT_EQ(Values(run.output, "Gameplay.Gameplay.playGame"), (Strings{"false", "true"})) << run.output;
  EXPECT_EQ(Values(run.output, "Gameplay.Gameplay.currentLevel"), (Strings{"1", "1"})) << run.output;
  EXPECT_EQ(Values(run.output, "backstate"), Strings{"pause"}) << run.output;
  EXPECT_EQ(Values(run.output, "timescale"), Strings{"1"}) << run.output;
  EXPECT_EQ(Values(run.output, "pref controlSelect"), Strings{"1"}) << run.output;
  EXPECT_EQ(Values(run.output, "pref saveControl"), Strings{"1"}) << run.output;
}

}  // namespace
}  // namespace qv::flow
