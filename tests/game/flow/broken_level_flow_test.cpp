// A level file that cannot be opened: the player is taken back to the menu,
// the message box names the level and the reason, and nothing saved is lost.

#include <gtest/gtest.h>

#include <fstream>

#include "game_run.h"

namespace qv::flow {
namespace {

TEST(BrokenLevelFlow, ABrokenLevelFileSendsThePlayerBackToTheMenuWithTheReason) {
  const std::filesystem::path levels = LevelsFolderWith(Course("short_course.json"));
  std::ofstream(levels / "level_2.json", std::ios::trunc)
      << R"({"values": {"dropHeight": "low", "ballStart": [0, 1, 0]}, "objects": []})";
  const GameRun run = PlayScript(
      "set pref privacyConsent int 1\nset pref Comp_1_ep1 int 4\nset pref Comp_2_ep1 int 1\n"
      "set pref saveCoins float 48\nwait 9\ntap Play\nwait 2\ntap LevelButton_2\nwait 8\n"
      "print scene\nprint backstate\nprint dialogBox\nprint textDialogBox\nprint pref saveCoins\n"
      "print pref Comp_1_ep1\nprint pref Comp_2_ep1\n",
      {"", levels});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(Values(run.output, "scene"), (std::vector<std::string>{"Menu"})) << run.output;
  EXPECT_EQ(Values(run.output, "backstate"), (std::vector<std::string>{"dialogBox"})) << run.output;
  EXPECT_EQ(Values(run.output, "dialogBox.active"), (std::vector<std::string>{"true"})) << run.output;
  const auto text = Values(run.output, "textDialogBox.Text.text");
  ASSERT_EQ(text.size(), 1u) << run.output;
  EXPECT_NE(text[0].find("LEVEL 2 COULD NOT BE OPENED"), std::string::npos) << text[0];
  EXPECT_NE(text[0].find("$.values.dropHeight"), std::string::npos) << text[0];
  EXPECT_EQ(Values(run.output, "pref saveCoins"), (std::vector<std::string>{"48"}));
  EXPECT_EQ(Values(run.output, "pref Comp_1_ep1"), (std::vector<std::string>{"4"}));
  EXPECT_EQ(Values(run.output, "pref Comp_2_ep1"), (std::vector<std::string>{"1"}));
}

}  // namespace
}  // namespace qv::flow
