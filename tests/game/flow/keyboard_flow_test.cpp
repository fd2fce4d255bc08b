// The game at a keyboard or a gamepad, never a tap: the focus starts on
// each screen's main action, the arrows, Tab and the D-pad move it, Enter,
// Space and A press, Escape and B go back, and every menu screen opens and a
// level starts that way.

#include <gtest/gtest.h>

#include "game_run.h"

namespace qv::flow {
namespace {

using Strings = std::vector<std::string>;

// Console lines pressing and releasing each key named, a frame apart, and
// printing the focus after each: "tab enter" → two presses.
std::string Press(const std::string& keys, bool printFocus = true) {
  std::istringstream names(keys);
  std::string script;
  for (std::string name; names >> name;) {
    const bool pad = name.starts_with("pad:");
    const std::string control = pad ? "pad " + name.substr(4) : "key " + name;
    script += control + " down\n" + control + " up\nframes 2\n";
    if (printFocus) script += "print focus\n";
  }
  return script;
}

const char* const menuReady = "set pref privacyConsent int 1\nset pref Comp_1_ep1 int 2\nwait 9\n";

TEST(KeyboardFlow, AFreshInstallIsPlayedIntoALiveRunOfLevelOneWithTheKeysAlone) {
  // The privacy window: down to the box, Enter ticks it, down to OK, Enter.
  // Then Enter on PLAY (focused at once), Enter on the control choice's OK
  // and Enter on the start screen.
  const GameRun run = PlayScript("wait 9\nprint focus\n" + Press("down enter down enter") + "wait 1\nprint focus\n" +
                                 Press("enter", false) + "wait 6.5\nprint scene\nprint focus\n" +
                                 Press("enter", false) + "wait 2.5\nprint focus\n" + Press("space", false) +
                                 "wait 1\nprint Gameplay\nprint backstate\nprint focus\n");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(Values(run.output, "focus"),
            (Strings{"privacyCanvas/privacyPolicy/window/OpenPrivacyPolicy", "privacyCanvas/privacyPolicy/window/IAccept",
                     "privacyCanvas/privacyPolicy/window/IAccept", "privacyCanvas/privacyPolicy/window/activeButton/Ok",
                     "privacyCanvas/privacyPolicy/window/activeButton/Ok", "MenuCanvas/mainMenu/playButton/Play",
                     "levelPanels/controlScreen/TapSkipControl", "levelPanels/startScreen/TapToStart", "none"}))
      << run.output;
  EXPECT_EQ(Values(run.output, "focus.shown").back(), "false") << run.output;
  EXPECT_EQ(Values(run.output, "scene"), Strings{"Level_1"}) << run.output;
  EXPECT_EQ(Values(run.output, "Gameplay.Gameplay.playGame"), Strings{"true"}) << run.output;
  EXPECT_EQ(Values(run.output, "backstate"), Strings{"pause"}) << run.output;
}

struct KeyScreenCase {
  const char* name;
  const char* keys;   // from the idle menu, focus on PLAY, to the screen open
  const char* state;  // the screen's back state
  const char* focus;  // where the focus starts on it
  const char* use;    // keys that work one of its controls
  const char* print;  // what shows the effect
  const char* effect;
  const char* back;   // the key that closes it
};

void PrintTo(const KeyScreenCase& c, std::ostream* out) { *out << c.name; }

class KeyboardScreens : public ::testing::TestWithParam<KeyScreenCase> {};

TEST_P(KeyboardScreens, EveryMenuScreenOpensWorksAndClosesFromTheKeysOrThePad) {
  const KeyScreenCase& c = GetParam();
  const GameRun run = PlayScript(std::string(menuReady) + "print focus\n" + Press(c.keys, false) +
                                 "wait 1.5\nprint backstate\nprint focus\n" + Press(c.use, false) + c.print +
                                 Press(c.back, false) + "wait 1.5\nprint backstate\nprint focus\nprint mainMenu\n");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(Values(run.output, "backstate"), (Strings{c.state, "openExit"})) << run.output;
  EXPECT_EQ(Values(run.output, "focus"),
            (Strings{"MenuCanvas/mainMenu/playButton/Play", c.focus, "MenuCanvas/mainMenu/playButton/Play"}))
      << run.output;
  EXPECT_NE(run.output.find(std::string(c.effect) + "\n"), std::string::npos) << run.output;
  EXPECT_EQ(Values(run.output, "mainMenu.active"), Strings{"true"}) << run.output;
}

INSTANTIATE_TEST_SUITE_P(
    Screens, KeyboardScreens,
    ::testing::Values(
        // Level selection: the first open level has the focus; right goes to
        // the page arrow, which slides the second page in.
        KeyScreenCase{"Levels", "enter", "levels", "MenuCanvas/episodes/window/levelPages/levelsEpisode1/"
                      "episode1Page1/LevelButton_1/unlockButton", "tab tab tab tab tab tab tab tab tab tab tab enter",
                      "wait 0.6\nprint levelPages\n", "levelPages.localPosition = (-1382.5, 0, 0)", "escape"},
        KeyScreenCase{"Balls", "tab enter", "balls", "MenuCanvas/ballsScreen/backButton/Back", "right enter",
                      "print ballsScreen/title\n", "ballsScreen/title.Text.text = \"Football\"", "pad:b"},
        KeyScreenCase{"Statistic", "tab tab space", "statistic", "MenuCanvas/statistic/window/Close", "",
                      "print starsCollectedText\n", "starsCollectedText.Text.text = \"0\"", "escape"},
        // Settings: down to the ball speed slider, and right twice moves it.
        KeyScreenCase{"Settings", "pad:dpad-up pad:dpad-up pad:a", "settings", "MenuCanvas/settings/window/Close",
                      "down right right", "print pref saveBallSpeed\n", "pref saveBallSpeed = 4", "pad:b"},
        KeyScreenCase{"Info", "up enter", "info", "MenuCanvas/info/window/Close", "", "print info\n",
                      "info.active = true", "escape"}),
    [](const ::testing::TestParamInfo<KeyScreenCase>& info) { return std::string(info.param.name); });

TEST(KeyboardFlow, TheExitBoxStartsOnStayingAndTheKeysAnswerIt) {
  const GameRun run = PlayScript(std::string(menuReady) + Press("escape", false) + "wait 0.5\nprint focus\n" +
                                 Press("enter", false) + "wait 0.5\nprint exitBox\nprint backstate\nprint focus\n" +
                                 Press("escape", false) + "wait 0.5\n" + Press("right enter") + "frames 2\nprint scene\n");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(Values(run.output, "focus"),
            (Strings{"DialogCanvas/exitBox/window/CloseExit", "MenuCanvas/mainMenu/playButton/Play",
                     "DialogCanvas/exitBox/window/ExitGame"}))
      << run.output;
  EXPECT_EQ(Values(run.output, "exitBox.active"), Strings{"false"}) << run.output;
  EXPECT_EQ(Values(run.output, "backstate"), Strings{"openExit"}) << run.output;
  // YES quits the game before the script's end.
  EXPECT_NE(run.output.find("Exit App"), std::string::npos) << run.output;
  EXPECT_EQ(Values(run.output, "scene"), Strings{}) << run.output;
}

TEST(KeyboardFlow, EscapePausesALevelTheFocusStartsOnResumeAndEnterResumes) {
  const GameRun run = PlayScript("set pref privacyConsent int 1\nset pref controlSelect int 1\nload Level_2\nwait 4\n" +
                                 Press("enter", false) + "wait 1\n" + Press("escape", false) +
                                 "wait 0.5\nprint backstate\nprint focus\n" + Press("enter", false) +
                                 "wait 4\nprint backstate\nprint timescale\n");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(Values(run.output, "backstate"), (Strings{"gameplay", "pause"})) << run.output;
  EXPECT_EQ(Values(run.output, "focus"), Strings{"levelPanels/pause/Resume"}) << run.output;
  EXPECT_EQ(Values(run.output, "timescale"), Strings{"1"}) << run.output;
}

// Level 1 on a short straight course, steered with the up arrow held: at the
// finish the focus is on NEXT, and Enter opens level 2.
TEST(KeyboardFlow, AtTheFinishTheFocusIsOnNextAndEnterOpensTheNextLevel) {
  const std::filesystem::path levels = LevelsFolderWith(Course("short_course.json"));
  const GameRun run = PlayScript("set pref privacyConsent int 1\nwait 9\n" + Press("enter", false) + "wait 6.5\n" +
                                     Press("enter", false) + "wait 2\n" + Press("enter", false) +
                                     "wait 2\nkey up down\nwait 16\nkey up up\nprint finish\nprint focus\n" +
                                     Press("enter", false) + "wait 4\nprint scene\nprint Gameplay\n",
                                 RunOptions{{}, levels});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(Values(run.output, "finish.active"), Strings{"true"}) << run.output;
  EXPECT_EQ(Values(run.output, "focus"), Strings{"levelPanels/menuButtons/resume"}) << run.output;
  EXPECT_EQ(Values(run.output, "focus.shown"), Strings{"true"}) << run.output;
  EXPECT_EQ(Values(run.output, "scene"), Strings{"Level_2"}) << run.output;
  EXPECT_EQ(Values(run.output, "Gameplay.Gameplay.currentLevel"), Strings{"2"}) << run.output;
}

}  // namespace
}  // namespace qv::flow
