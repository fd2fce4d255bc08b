// Saved state that fights back, met by the real program: a damaged
// leaderboard file in the data folder, and a data folder that cannot be used.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <sstream>

#include "game_run.h"

namespace qv::flow {
namespace {

using Strings = std::vector<std::string>;

// Through the splash, where the games service signs in, to the menu.
const char* const toTheMenu = "wait 7\nprint scene\n";

// Each search resumes one character past the last match, so overlapping matches count too: "aa" is
// found twice in "aaa".
std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Looks at the folder's direct entries only, in no set order, so callers should rely on how many
// come back and not on which is first. A folder that cannot be opened throws and fails the test.
std::vector<std::filesystem::path> Entries(const std::filesystem::path& folder, const std::string& prefix) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
  }
  return found;
}

TEST(SavedStateFlow, ADamagedLeaderboardFileIsSetAsideOnceAndTheNextRunKeepsItsNewFile) {
  const std::filesystem::path data = RunFolder("data");
  std::string noise;
  // A fixed formula instead of random bytes, so a failure can be repeated exactly. The values stay
  // within 0 to 250: i = 0 gives 13, i = 1 gives 7932 % 251 = 151.
  for (int i = 0; i < 5000; ++i) noise += static_cast<char>((i * 7919 + 13) % 251);
  // The unnamed stream closes at the end of this statement, so the bytes are in the file before
  // the program starts.
  std::ofstream(data / "leaderboards.db", std::ios::binary) << noise;

  const GameRun first = PlayScriptIn(data, toTheMenu);
  EXPECT_EQ(first.status, 0) << first.output;
  EXPECT_EQ(Values(first.output, "scene"), Strings{"Menu"}) << first.output;
  // The name the file is moved to begins with the old name, so one message giving both counts as
  // two.
  EXPECT_EQ(Count(first.output, "leaderboards.db"), 2u) << "one line naming the file and where it went\n"
                                                         << first.output;
  EXPECT_EQ(Count(first.output, "damaged"), 1u) << first.output;
  // The longer prefix leaves out the fresh leaderboards.db, which the next check looks for under
  // its plain name.
  ASSERT_EQ(Entries(data, "leaderboards.db.corrupt-").size(), 1u);
  EXPECT_TRUE(std::filesystem::is_regular_file(data / "leaderboards.db"));

  // The same folder again, now holding the file the first run made. No mention of it and still a
  // single set-aside copy show that the new file was accepted.
  const GameRun later = PlayScriptIn(data, toTheMenu);
  EXPECT_EQ(later.status, 0) << later.output;
  EXPECT_EQ(Count(later.output, "leaderboards.db"), 0u) << later.output;
  EXPECT_EQ(Entries(data, "leaderboards.db.corrupt-").size(), 1u);
}

// The lines of the run that say something went wrong.
Strings Complaints(const std::string& output) {
  Strings lines;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) {
    // Only the start of a line counts, so the same words further along a line are not taken for a
    // complaint.
    if (line.starts_with("error: ") || line.starts_with("warning: ")) lines.push_back(line);
  }
  return lines;
}

// Root may use any folder, so the run goes as an ordinary user when it must
// meet the permissions of one.
std::string AsOrdinaryUser() {
  // Goes in front of the command, hence the space at the end. Supplementary groups are dropped as
  // well, since one of root's could still grant access. Without root the result is empty and the
  // run keeps the tester's own user.
  return geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
}

struct UnusableCase {
  // Also the ending of the test's name, so it must be unique and made of characters GoogleTest
  // accepts there.
  const char* name;
  // Makes the folder unusable inside `base`; returns the --data-dir to pass.
  std::function<std::filesystem::path(const std::filesystem::path& base)> make;
  bool ordinaryUser;  // the case needs the permissions of one
  const char* says;   // part of the message
  friend void PrintTo(const UnusableCase& c, std::ostream* out) { *out << c.name; }
};

class UnusableDataFolder : public ::testing::TestWithParam<UnusableCase> {};

// From the splash through the menu's Play to the finish of a short course,
// then the finish panel's share button: settings, coins, the leaderboard, the
// analytics events and the screenshot all go on without the folder.
TEST_P(UnusableDataFolder, TheGamePlaysOnWithSettingsInMemoryAndSaysSoOnceNamingTheFolder) {
  const UnusableCase& c = GetParam();
  const std::filesystem::path base = RunFolder("base");
  const std::filesystem::path data = c.make(base);
  const std::filesystem::path levels = LevelsFolderWith(Course("short_course.json"));
  // Consent is set first because the privacy window would otherwise cover Play. Printed again at
  // the end, it also shows that a setting holds in memory through a change of scene.
  const GameRun run = PlayScriptIn(data,
                                   "set pref privacyConsent int 1\nwait 9\ntap Play\nwait 6.5\n"
                                   "tap TapSkipControl\nwait 2\ntap TapToStart\nwait 2\ntilt 0 0.3 -0.95\n"
                                   "wait 12\nprint scene\nprint pref privacyConsent\nprint pref saveCoins\n"
                                   "print pref Comp_2_ep1\nprint events\nprint log\n"
                                   "tap Share\nwait 1\nprint shareSheetCanvas\n",
                                   RunOptions{{}, levels}, c.ordinaryUser ? AsOrdinaryUser() : "");
  // Left as found for the next run's clean-up.
  std::filesystem::permissions(base, std::filesystem::perms::owner_all);
  // Done before the first check, because a failed ASSERT returns at once and would leave the
  // folders locked.
  for (const auto& entry : std::filesystem::directory_iterator(base)) {
    std::error_code ignored;
    std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all, ignored);
  }

  EXPECT_EQ(run.status, 0) << run.output;
  const Strings complaints = Complaints(run.output);
  // Exactly one for the whole run, though settings, coins and the leaderboard are all used after
  // the folder has failed. It must be an ASSERT, as the next lines read the first element.
  ASSERT_EQ(complaints.size(), 1u) << run.output;
  EXPECT_NE(complaints[0].find(data.string()), std::string::npos) << complaints[0];
  EXPECT_NE(complaints[0].find(c.says), std::string::npos) << complaints[0];
  EXPECT_NE(complaints[0].find("nothing is saved"), std::string::npos) << complaints[0];

  EXPECT_EQ(Values(run.output, "scene"), Strings{"Level_1"}) << run.output;
  EXPECT_EQ(Values(run.output, "pref privacyConsent"), Strings{"1"}) << run.output;
  EXPECT_EQ(Values(run.output, "pref saveCoins"), Strings{"12"}) << run.output;
  EXPECT_EQ(Values(run.output, "pref Comp_2_ep1"), Strings{"1"}) << run.output;
  EXPECT_NE(run.output.find("event StartLevel_1"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("log Post To Leaderboard"), std::string::npos) << run.output;

  EXPECT_EQ(Values(run.output, "shareSheetCanvas.ShareSheet.shares"), Strings{"1"}) << run.output;
  const Strings shared = Values(run.output, "shareSheetCanvas.ShareSheet.file");
  ASSERT_EQ(shared.size(), 1u) << run.output;
  // Text values are printed in quotes, so the first and last characters come off: the six
  // characters "a.db" become the four of a.db.
  const std::filesystem::path picture = shared[0].substr(1, shared[0].size() - 2);
  EXPECT_EQ(picture.filename(), "screenshot.png");
  EXPECT_FALSE(std::filesystem::exists(picture.parent_path())) << "the screenshot's folder goes with the run";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, UnusableDataFolder,
    ::testing::Values(UnusableCase{"AFileInItsPlace",
                                   [](const std::filesystem::path& base) {
                                     std::ofstream(base / "quorvel") << "not a folder";
                                     return base / "quorvel";
                                   },
                                   false, "is not a folder"},
                      UnusableCase{"UnderAFile",
                                   [](const std::filesystem::path& base) {
                                     // A path cannot continue through a plain file, so creating
                                     // the folder fails for root as well and the case needs no
                                     // ordinary user.
                                     std::ofstream(base / "share") << "not a folder";
                                     return base / "share/quorvel";
                                   },
                                   false, "cannot create"},
                      UnusableCase{"InAFolderThatCannotBeWritten",
                                   [](const std::filesystem::path& base) {
                                     // Nobody gets the write bit. The bits for others matter when
                                     // the tests run as root: the folder is then root's, and the
                                     // run, under another user, must still be able to enter it.
                                     std::filesystem::permissions(base, std::filesystem::perms::owner_read |
                                                                            std::filesystem::perms::owner_exec |
                                                                            std::filesystem::perms::others_read |
                                                                            std::filesystem::perms::others_exec);
                                     return base / "quorvel";
                                   },
                                   true, "cannot create"},
                      UnusableCase{"Unreadable",
                                   [](const std::filesystem::path& base) {
                                     // The folder is made first and locked afterwards, so it
                                     // exists and the run fails at reading it, not at creating it.
                                     std::filesystem::create_directory(base / "quorvel");
                                     std::filesystem::permissions(base / "quorvel", std::filesystem::perms::none);
                                     return base / "quorvel";
                                   },
                                   true, "cannot read"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qv::flow
