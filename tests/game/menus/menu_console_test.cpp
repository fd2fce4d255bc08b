// The menu driven from the automation console as scripts drive it: taps on
// the named controls, the level selection's title and the events sent.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace qv::testing {
namespace {

// Scripts play a player who has accepted the privacy window, which would
// otherwise cover the menu from its first second.
std::string RunScript(const std::string& script) {
  const std::filesystem::path folder =
      std::filesystem::path(::testing::TempDir()) /
      ("quorvel-menu-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / "script.txt";
  std::ofstream(file) << script;
  const std::string command = std::string(QV_QUORVEL_EXE) + " --headless --data-dir " + (folder / "data").string() +
                              " --script " + file.string() + " 2>&1";
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  std::array<char, 512> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
  pclose(pipe);
  std::filesystem::remove_all(folder);
  return output;
}

bool Has(const std::string& output, const std::string& line) { return output.find(line + "\n") != std::string::npos; }

TEST(MenuConsole, PlayOnAFreshProfileChoosesLevelOneWithoutTheSelection) {
  const std::string out =
      RunScript("set pref privacyConsent int 1\nload Menu\nwait 2\ntap Play\nprint events\nprint episodes\n");
  EXPECT_TRUE(Has(out, "event SelectedLevel_1")) << out;
  EXPECT_TRUE(Has(out, "event Play")) << out;
  EXPECT_TRUE(Has(out, "episodes.active = false")) << out;
}

TEST(MenuConsole, ScriptsBrowseTheSelectionByTheControlsNames) {
  const std::string out = RunScript(
      "set pref privacyConsent int 1\nset pref Comp_1_ep1 int 3\nset pref Comp_2_ep1 int 1\n"
      "load Menu\nwait 2\ntap Play\nwait 0.5\n"
      "print episodeTitle\ntap episodes/Next\nwait 0.6\nprint levelPages\ntap buttonEpisode2\nprint episodeTitle\n"
      "tap buttonEpisode1\ntap LevelButton_2\nprint events\n");
  EXPECT_TRUE(Has(out, "episodeTitle.Text.text = \"MOUNTAINS\"")) << out;
  EXPECT_TRUE(Has(out, "levelPages.localPosition = (-1382.5, 0, 0)")) << out;
  EXPECT_TRUE(Has(out, "episodeTitle.Text.text = \"EPISODE LOCKED\"")) << out;
  EXPECT_TRUE(Has(out, "event SelectedLevel_2")) << out;
  EXPECT_EQ(out.find("error"), std::string::npos) << out;
}

}  // namespace
}  // namespace qv::testing
