// The leaderboard file across runs: a damaged one is set aside once and a new
// one kept from then on; one that cannot be written still shows its scores.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <optional>

#include "engine/core/log.h"
#include "engine/services/games_client.h"
#include "../platform/temp_folder.h"

namespace qv {
namespace {

constexpr const char* board = "quorvel_ep1_level_07";

// Sign-in is not checked until two frames have ended. A failed ASSERT leaves just this helper, not
// the test that called it.
void SignIn(GamesClient& client) {
  client.Initialize(true);
  client.Authenticate(nullptr);
  client.EndFrame();
  client.EndFrame();
  ASSERT_TRUE(client.IsAuthenticated());
}

// Opening creates the file when there is none, which is how a foreign database can be made from
// nothing. The error text belongs to the connection and has to be read before closing it.
void ExecOn(const std::filesystem::path& file, const char* sql) {
  sqlite3* database = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(database, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(database);
  sqlite3_close(database);
}

// Gives each test its own temporary folder and lets it act out several runs of the game on one
// store file. Echoing is off meanwhile because several tests provoke log messages on purpose, and
// earlier messages are dropped so that a test sees its own.
class GamesClientStoreTest : public ::testing::Test {
 public:
  GamesClientStoreTest() {
    Log::SetEcho(false);
    Log::TakeRecent();
  }
  ~GamesClientStoreTest() override { Log::SetEcho(true); }

  // One run of the game that posts `score`, if any; what it logged.
  std::vector<std::string> Run(std::optional<std::int64_t> score, std::vector<std::int64_t>* seen = nullptr,
                               bool* persistent = nullptr) {
    Log::TakeRecent();
    {
      // The inner block ends the client before the log is taken, so messages from its shutdown
      // count as part of this run and the next run starts with a new client.
      GamesClient client(file);
      SignIn(client);
      if (score) {
        bool stored = false;
        // The flag is a local captured by reference and is checked on the next line, so the
        // callback has to be called before ReportScore returns.
        client.ReportScore(*score, board, [&](bool success) { stored = success; });
        EXPECT_TRUE(stored);
      }
      if (seen) *seen = client.Scores(board);
      if (persistent) *persistent = client.persistent();
    }
    return Log::TakeRecent();
  }

  // Matches by prefix because the rest of the name is chosen when the file is moved.
  std::vector<std::filesystem::path> MovedAside() const {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(temp.path())) {
      if (entry.path().filename().string().starts_with("leaderboards.db.corrupt-")) found.push_back(entry.path());
    }
    return found;
  }

  // Must stay declared before the file path, which is built from it; members are initialised in
  // the order of declaration.
  testing::TempFolder temp;
  std::filesystem::path file = temp / GamesClient::storeFileName;
};

TEST_F(GamesClientStoreTest, ScoresOfEarlierRunsAreKeptInTheDataFolder) {
  EXPECT_TRUE(Run(83000).empty());
  std::vector<std::int64_t> seen;
  bool persistent = false;
  EXPECT_TRUE(Run(61000, &seen, &persistent).empty());
  EXPECT_TRUE(persistent);
  // Scores come back in ascending order: 61000 was posted in the second run but stands first.
  EXPECT_EQ(seen, (std::vector<std::int64_t>{61000, 83000}));
}

struct DamageCase {
  const char* name;
  std::function<void(GamesClientStoreTest&)> damage;
  // Lets GoogleTest show the case by its name when it prints the parameter.
  friend void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }
};

class GamesClientDamageTest : public GamesClientStoreTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(GamesClientDamageTest, DamagedFileIsSetAsideOnceAndANewOneKeepsTheScoresOfLaterRuns) {
  GetParam().damage(*this);
  // Both facts are recorded before the first run, since that run moves the damaged item away and
  // puts a new file at the same path.
  const bool wasFolder = std::filesystem::is_directory(file);
  const std::string original = testing::Contents(file);

  std::vector<std::int64_t> seen;
  bool persistent = false;
  const std::vector<std::string> first = Run(83000, &seen, &persistent);
  ASSERT_EQ(first.size(), 1u) << "said once";
  EXPECT_NE(first[0].find(file.string()), std::string::npos) << first[0];
  EXPECT_NE(first[0].find("damaged"), std::string::npos) << first[0];
  EXPECT_TRUE(persistent) << "a new file takes the damaged one's place";
  EXPECT_EQ(seen, std::vector<std::int64_t>{83000});

  const std::vector<std::filesystem::path> moved = MovedAside();
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_NE(first[0].find(moved[0].string()), std::string::npos) << first[0];
  EXPECT_EQ(std::filesystem::is_directory(moved[0]), wasFolder);
  // Compared with == inside EXPECT_TRUE so that a mismatch does not print thousands of binary
  // bytes, as EXPECT_EQ would.
  EXPECT_TRUE(testing::Contents(moved[0]) == original) << "the damaged file is kept as it was";

  const std::vector<std::string> later = Run(61000, &seen, &persistent);
  // A second run must find nothing to complain about. The message is evaluated only on failure,
  // when the list has a first element.
  EXPECT_TRUE(later.empty()) << later.front();
  EXPECT_TRUE(persistent);
  EXPECT_EQ(seen, (std::vector<std::int64_t>{61000, 83000}));
  EXPECT_EQ(MovedAside().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, GamesClientDamageTest,
    ::testing::Values(DamageCase{"RandomBytes",
                                 [](GamesClientStoreTest& t) {
                                   std::string bytes;
                                   // Computed and not drawn at random, so each run damages the
                                   // file in the same way; the bytes begin 13, 151.
                                   for (int i = 0; i < 9000; ++i) bytes += static_cast<char>((i * 7919 + 13) % 251);
                                   testing::WriteBytes(t.file, bytes);
                                 }},
                      DamageCase{"FolderInItsPlace",
                                 [](GamesClientStoreTest& t) {
                                   std::filesystem::create_directory(t.file);
                                   // A file inside makes the folder non-empty, so the test can
                                   // also tell that its content moved along with it.
                                   testing::WriteBytes(t.file / "note.txt", "not a leaderboard");
                                 }},
                      DamageCase{"BrokenHeader",
                                 [](GamesClientStoreTest& t) {
                                   // Starts from a store the client wrote itself and overwrites
                                   // just the first 16 bytes, which in an SQLite file identify the
                                   // format. The rest stays as it was.
                                   t.Run(90000);
                                   std::string bytes = testing::ReadBytes(t.file);
                                   for (int i = 0; i < 16; ++i) bytes[i] = static_cast<char>(0xA5 ^ (i * 31));
                                   testing::WriteBytes(t.file, bytes);
                                 }},
                      DamageCase{"ForeignDatabase",
                                 [](GamesClientStoreTest& t) {
                                   // This is a sound SQLite file whose scores table has a single
                                   // player column. Opening without an error is thus not enough to
                                   // accept a file.
                                   ExecOn(t.file, "CREATE TABLE scores(player TEXT); INSERT INTO scores VALUES('a')");
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

#if GTEST_HAS_DEATH_TEST
// Root may write anywhere, so the check runs as an ordinary user when needed.
void BecomeOrdinaryUser() {
  if (geteuid() != 0) return;
  constexpr uid_t nobody = 65534;
  // The group has to change first: once the user is no longer root, the process may not switch its
  // group. Code 10 keeps this failure apart from the numbered checks.
  if (setgid(nobody) != 0 || setuid(nobody) != 0) std::_Exit(10);
}

// Exits 0 when the client runs in memory with the file's scores and a new
// one; any other code names the first check that failed.
[[noreturn]] void PostToUnwritableStore(const std::filesystem::path& file) {
  // Comes before the client opens the file, since root would be able to write despite the
  // permissions.
  BecomeOrdinaryUser();
  Log::SetEcho(false);
  Log::TakeRecent();
  GamesClient client(file);
  const std::vector<std::string> logged = Log::TakeRecent();
  if (logged.size() != 1 || logged[0].find(file.string()) == std::string::npos) std::_Exit(1);
  if (client.persistent()) std::_Exit(2);
  SignIn(client);
  client.ReportScore(61000, board, nullptr);
  // 83000 was stored by the parent process before the file was locked, and 61000 exists in memory
  // alone. Seeing both shows that the old scores were read before the client went on without the
  // file.
  if (client.Scores(board) != std::vector<std::int64_t>{61000, 83000}) std::_Exit(3);
  std::_Exit(0);
}
#endif

TEST_F(GamesClientStoreTest, UnwritableFileKeepsItsScoresInMemory) {
#if !GTEST_HAS_DEATH_TEST
  GTEST_SKIP() << "runs in a child process that gives up root's rights; the browser build starts no processes";
#else
  Run(83000);
  const std::string before = testing::ReadBytes(file);
  // Without write permission on the folder no file in it can be created, renamed or removed, so
  // the store cannot be set aside or replaced. The second call blocks writing to the file itself.
  chmod(temp.path().c_str(), 0555);
  chmod(file.c_str(), 0444);

  // The function runs in a child process, so giving up root's rights and exiting leave the test
  // process as it was.
  EXPECT_EXIT(PostToUnwritableStore(file), ::testing::ExitedWithCode(0), "");

  // Makes the folder's entries removable again. Deleting depends on the folder's permissions, so
  // the file can stay read-only.
  chmod(temp.path().c_str(), 0755);
  EXPECT_TRUE(testing::ReadBytes(file) == before) << "the file is left alone";
  EXPECT_TRUE(MovedAside().empty());
#endif
}

}  // namespace
}  // namespace qv
