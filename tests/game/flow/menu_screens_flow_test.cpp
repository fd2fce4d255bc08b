// Every screen of the main menu as a player meets it after the splash:
// opened by its button, one of its controls used, and closed again by the
// back key once the screen has taken it over.

#include <gtest/gtest.h>

#include "game_run.h"

namespace qv::flow {
namespace {

using Strings = std::vector<std::string>;

struct ScreenCase {
  const char* open;      // the main menu's button
  const char* panel;     // the screen's root, hidden once closed
  const char* state;     // the screen's own back state
  float settle;          // seconds from the press until the back key is the screen's
  const char* use;       // console lines that use one control and print its effect
  const char* effect;    // the line printed for that effect
};

class MenuScreenFlow : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(MenuScreenFlow, AScreenOpensFromTheMenuWorksAndTheBackKeyClosesIt) {
  const ScreenCase& c = GetParam();
  // Level 1 finished, so that Play opens the level selection.
  const std::string script = "set pref privacyConsent int 1\nset pref Comp_1_ep1 int 2\nwait 9\nprint backstate\n"
                             "tap " + std::string(c.open) + "\nwait " + std::to_string(c.settle) +
                             "\nprint backstate\n" + c.use + "back\nwait 1.5\nprint backstate\nprint " + c.panel +
                             "\nprint mainMenu\n";
  const GameRun run = PlayScript(script);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(Values(run.output, "backstate"), (Strings{"openExit", c.state, "openExit"})) << run.output;
  EXPECT_NE(run.output.find(std::string(c.effect) + "\n"), std::string::npos) << run.output;
  EXPECT_EQ(Values(run.output, std::string(c.panel) + ".active"), Strings{"false"}) << run.output;
  EXPECT_EQ(Values(run.output, "mainMenu.active"), Strings{"true"}) << run.output;
}

INSTANTIATE_TEST_SUITE_P(
    Screens, MenuScreenFlow,
    ::testing::Values(
        // The second page of the first episode slides in.
        ScreenCase{"Play", "episodes", "levels", 0.35f, "tap episodes/Next\nwait 0.6\nprint levelPages\n",
                   "levelPages.localPosition = (-1382.5, 0, 0)"},
        // The ball collection hands the back key over once its controls are in.
        ScreenCase{"Balls", "ballsScreen", "balls", 1.35f, "tap ballsScreen/Next\nprint ballsScreen/title\n",
                   "ballsScreen/title.Text.text = \"Football\""},
        ScreenCase{"Statistic", "statistic", "statistic", 0.35f, "print starsCollectedText\n",
                   "starsCollectedText.Text.text = \"0\""},
        ScreenCase{"Settings", "settings", "settings", 0.35f, "tap Control\nprint pref saveControl\n",
                   "pref saveControl = 1"},
        ScreenCase{"Info", "info", "info", 0.35f, "tap Authors\nprint events\n", "event Authors"}),
    [](const ::testing::TestParamInfo<ScreenCase>& info) { return std::string(info.param.open); });

}  // namespace
}  // namespace qv::flow
