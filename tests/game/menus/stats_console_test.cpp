// The statistics screen driven from the automation console: the counters as
// stored when the menu was entered, and the back key closing the screen.

#include "console_script.h"

namespace qv::testing {
namespace {

TEST(StatsConsole, AScriptReadsTheCountersAndTheBackKeyClosesTheScreen) {
  const std::string out = RunConsoleScript(
      "set pref privacyConsent int 1\nset pref starsCollected int 31\nset pref falls float 1234567\nload "
      "Menu\n"
      "wait 3\ntap Statistic\nwait 0.3\nprint backstate\nprint starsCollectedText\nprint fallsText\nprint "
      "events\n"
      "back\nwait 0.4\nprint backstate\nprint statistic\n");
  EXPECT_TRUE(PrintedLine(out, "backstate = statistic")) << out;
  EXPECT_TRUE(PrintedLine(out, "starsCollectedText.Text.text = \"31\"")) << out;
  EXPECT_TRUE(PrintedLine(out, "fallsText.Text.text = \"1234567\"")) << out;
  EXPECT_TRUE(PrintedLine(out, "event StatisticMenu")) << out;
  EXPECT_TRUE(PrintedLine(out, "backstate = openExit")) << out;
  EXPECT_TRUE(PrintedLine(out, "statistic.active = false")) << out;
  EXPECT_EQ(out.find("error"), std::string::npos) << out;
}

}  // namespace
}  // namespace qv::testing
