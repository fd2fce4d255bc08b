// Saved state that fights back, met by the real program: a damaged
// leaderboard file in the data folder, and a data folder that cannot be used.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

#include "game_run.h"

namespace qv::flow {
namespace {

using Strings = std::vector<std::string>;

// Through the splash, where the games service signs in, to the menu.
const char* const toTheMenu = "wait 7\nprint scene\n";

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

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
  for (int i = 0; i < 5000; ++i) noise += static_cast<char>((i * 7919 + 13) % 251);
  std::ofstream(data / "leaderboards.db", std::ios::binary) << noise;

  const GameRun first = PlayScriptIn(data, toTheMenu);
  EXPECT_EQ(first.status, 0) << first.output;
  EXPECT_EQ(Values(first.output, "scene"), Strings{"Menu"}) << first.output;
  EXPECT_EQ(Count(first.output, "leaderboards.db"), 2u) << "one line naming the file and where it went\n"
                                                         << first.output;
  EXPECT_EQ(Count(first.output, "damaged"), 1u) << first.output;
  ASSERT_EQ(Entries(data, "leaderboards.db.corrupt-").size(), 1u);
  EXPECT_TRUE(std::filesystem::is_regular_file(data / "leaderboards.db"));

  const GameRun later = PlayScriptIn(data, toTheMenu);
  EXPECT_EQ(later.status, 0) << later.output;
  EXPECT_EQ(Count(later.output, "leaderboards.db"), 0u) << later.output;
  EXPECT_EQ(Entries(data, "leaderboards.db.corrupt-").size(), 1u);
}

}  // namespace
}  // namespace qv::flow
