// A level file that cannot be opened: the player is taken back to the menu,
// the message box names the level and the reason, and nothing saved is lost.

#include <gtest/gtest.h>

#include <fstream>

#include "game_run.h"

namespace qv::flow {
namespace {

TEST(BrokenLevelFlow, ABrokenLevelFileSendsThePlayerBackToTheMenuWithTheReason) {
  const std::filesystem::path levels = LevelsFolderWith(Course("short_course.json"));
  // The drop height is text where a number is needed. The stream is a temporary, so the file is
  // written out and closed at the end of this statement, before the game reads it.
  std::ofstream(levels / "level_2.json", std::ios::trunc)
      << R"({"values": {"dropHeight": "low", "ballStart": [0, 1, 0]}, "objects": []})";
  // The script sets the saved values first, opens level 2 from the menu and prints the same values
  // at the end, so any loss on the way shows up as a difference.
  const GameRun run = PlayScript(
      "set pref privacyConsent int 1\nset pref Comp_1_ep1 int 4\nset pref Comp_2_ep1 int 1\n"
      "set pref saveCoins float 48\nwait 9\ntap Play\nwait 2\ntap LevelButton_2\nwait 8\n"
      "print scene\nprint backstate\nprint dialogBox\nprint textDialogBox\nprint pref saveCoins\n"
      "print pref Comp_1_ep1\nprint pref Comp_2_ep1\n",
      {"", levels});
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(Values(run.output, "scene"), (std::vector<std::string>{"Menu"})) << run.output;
  // The back key must belong to the message box, so that pressing it acts on the box and not on
  // the menu behind it.
  EXPECT_EQ(Values(run.output, "backstate"), (std::vector<std::string>{"dialogBox"})) << run.output;
  EXPECT_EQ(Values(run.output, "dialogBox.active"), (std::vector<std::string>{"true"})) << run.output;
  const auto text = Values(run.output, "textDialogBox.Text.text");
  // Stops here if the text was not printed exactly once, since text[0] below would read past an
  // empty list.
  ASSERT_EQ(text.size(), 1u) << run.output;
  EXPECT_NE(text[0].find("LEVEL 2 COULD NOT BE OPENED"), std::string::npos) << text[0];
  EXPECT_NE(text[0].find("$.values.dropHeight"), std::string::npos) << text[0];
  EXPECT_EQ(Values(run.output, "pref saveCoins"), (std::vector<std::string>{"48"}));
  EXPECT_EQ(Values(run.output, "pref Comp_1_ep1"), (std::vector<std::string>{"4"}));
  EXPECT_EQ(Values(run.output, "pref Comp_2_ep1"), (std::vector<std::string>{"1"}));
}

// Hostile files opened from the level selection: the game neither crashes
// nor builds any of it, names the file and the place in the message box and
// plays on with everything saved as it was.
struct HostileLevel {
  const char* name;
  std::string text;
  std::string where;  // the JSON path the refusal names
  // For the number 1e99999 this includes a position counted from 1: the 26 characters before it in
  // the file put it in column 27.
  const char* why;
};

// Lets gtest print a case by its name alone. Without this it would fall back on dumping the bytes
// of the struct.
void PrintTo(const HostileLevel& c, std::ostream* out) { *out << c.name; }

std::string Repeat(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

// A valid block shared by the cases whose fault lies among the objects, so that the refusal cannot
// come from the values.
const std::string values = R"("values": {"dropHeight": -5, "ballStart": [0, 1, 0]})";

class HostileLevelFlow : public ::testing::TestWithParam<HostileLevel> {};

TEST_P(HostileLevelFlow, FromTheMenuIsRefusedWithFileAndPlaceWhileTheGamePlaysOnWithNothingLost) {
  const HostileLevel& c = GetParam();
  const std::filesystem::path levels = LevelsFolderWith(Course("short_course.json"));
  std::ofstream(levels / "level_2.json", std::ios::trunc) << c.text;
  const GameRun run = PlayScript(
      "set pref privacyConsent int 1\nset pref Comp_1_ep1 int 4\nset pref Comp_2_ep1 int 1\n"
      "set pref saveCoins float 48\nwait 9\ntap Play\nwait 2\ntap LevelButton_2\nwait 8\n"
      "print scene\nprint textDialogBox\nprint pref saveCoins\nprint pref Comp_1_ep1\nprint pref Comp_2_ep1\n",
      {"", levels});
  // The output is cut to 3000 characters because a message may quote a very long path or text.
  ASSERT_EQ(run.status, 0) << run.output.substr(0, 3000);
  EXPECT_EQ(Values(run.output, "scene"), (std::vector<std::string>{"Menu"})) << run.output.substr(0, 3000);
  const auto text = Values(run.output, "textDialogBox.Text.text");
  ASSERT_EQ(text.size(), 1u) << run.output.substr(0, 3000);
  EXPECT_NE(text[0].find("LEVEL 2 COULD NOT BE OPENED"), std::string::npos) << text[0].substr(0, 3000);
  // The console prints the text quoted, its quotes escaped.
  std::string shown = text[0];
  // Erasing the backslash moves the quote to the position at, so the search goes on from at + 1:
  // a\"b becomes a"b. The screenshot case needs this because its reason contains quotes.
  for (std::size_t at = shown.find("\\\""); at != std::string::npos; at = shown.find("\\\"", at + 1)) shown.erase(at, 1);
  // The refusal is expected as one piece, file, place and reason joined by colons, so a right
  // reason at the wrong place fails.
  const std::string refusal = (levels / "level_2.json").string() + ": " + c.where + ": " + c.why;
  EXPECT_NE(shown.find(refusal), std::string::npos) << shown.substr(0, 3000);
  EXPECT_EQ(Values(run.output, "pref saveCoins"), (std::vector<std::string>{"48"}));
  EXPECT_EQ(Values(run.output, "pref Comp_1_ep1"), (std::vector<std::string>{"4"}));
  EXPECT_EQ(Values(run.output, "pref Comp_2_ep1"), (std::vector<std::string>{"1"}));
}

// The expected paths end at the first value on level 65. In the comment case the root, objects,
// [0] and comment are levels 1 to 4, and 61 more steps of .a reach 65. In the children case [0] is
// level 3 and each .children[0] adds two, an array and an object, so 31 of them give 3 + 62 = 65.
// If the limit changes, both repeat counts and both messages have to change with it.
INSTANTIATE_TEST_SUITE_P(
    Files, HostileLevelFlow,
    ::testing::Values(
        // 60,000 objects nested in a comment overflowed the stack.
        HostileLevel{"DeepComment",
                     "{" + values + R"(, "objects": [{"name": "a", "comment": )" + Repeat(R"({"a": )", 60000) + "1" +
                         Repeat("}", 60000) + "}]}",
                     "$.objects[0].comment" + Repeat(".a", 61), "nested deeper than 64 levels"},
        // A chain of nested children, copied level by level.
        HostileLevel{"DeepChildren",
                     "{" + values + R"(, "objects": [)" + Repeat(R"({"name": "c", "children": [)", 4000) +
                         Repeat("]}", 4000) + "]}",
                     "$.objects[0]" + Repeat(".children[0]", 31), "nested deeper than 64 levels"},
        HostileLevel{"NumberTooLarge", R"({"values": {"dropHeight": 1e99999, "ballStart": [0, 1, 0]}, "objects": []})",
                     "$.values.dropHeight", "not valid JSON at line 1, column 27: the number 1e99999 is out of range"},
        HostileLevel{"ScreenshotOutsideTheDataFolder",
                     "{" + values +
                         R"(, "objects": [{"name": "s", "components": {"ShareButton": {"ScreenshotName": "../x.png"}}}]})",
                     "$.objects[0].components.ShareButton.ScreenshotName",
                     "object \"s\": ScreenshotName \"../x.png\" leads out of the folder through \"..\""}),
    [](const ::testing::TestParamInfo<HostileLevel>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qv::flow
