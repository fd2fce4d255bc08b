// The ball collection driven from the automation console: open, browse, buy
// by the controls' names, and the back key closing the screen.

#include "console_script.h"

namespace qv::testing {
namespace {

// Runs one script through a purchase and a second visit that ends with the back key, then looks
// for the expected lines in everything it printed. The waits in the script let each opening and
// closing finish before the next command.
TEST(ShopConsole, AScriptBuysABallAndTheBackKeyClosesTheScreen) {
  const std::string out = RunConsoleScript(
      "set pref privacyConsent int 1\nset pref saveCoins float 150\nload Menu\nwait 3\n"
      "tap Balls\nwait 1.5\nprint backstate\ntap ballsScreen/Back\ntap ballsScreen/Next\ntap "
      "ballsScreen/Next\ntap ballsScreen/Next\n"
      "print ballsScreen/title\ntap ballsScreen/Buy\nwait 1.5\nprint pref saveCoins\nprint pref "
      "saveSelectBall\nprint pref boughtBall_2\n"
      "print events\ntap Balls\nwait 1.5\nback\nwait 0.1\nprint backstate\nwait 2\nprint ballsScreen\n");
  EXPECT_TRUE(PrintedLine(out, "backstate = balls")) << out;
  // Back from ball 0 wraps to the last one, then three steps forward pass 0 and 1 and stop at 2.
  EXPECT_TRUE(PrintedLine(out, "ballsScreen/title.Text.text = \"Tennis\"")) << out;
  // All 150 coins are spent, so the balance was exactly enough.
  EXPECT_TRUE(PrintedLine(out, "pref saveCoins = 0")) << out;
  EXPECT_TRUE(PrintedLine(out, "pref saveSelectBall = 2")) << out;
  EXPECT_TRUE(PrintedLine(out, "pref boughtBall_2 = 1")) << out;
  EXPECT_TRUE(PrintedLine(out, "event PurchaseBall_2")) << out;
  // Printed 0.1 s after the back key, while the screen is still closing.
  EXPECT_TRUE(PrintedLine(out, "backstate = none")) << out;
  EXPECT_TRUE(PrintedLine(out, "ballsScreen.active = false")) << out;
  EXPECT_EQ(out.find("error"), std::string::npos) << out;
}

}  // namespace
}  // namespace qv::testing
