/*
 * Gives PrefStore files it cannot fully use and checks what is left afterwards, in the store, on
 * disk and in the log. Damaged files must be moved aside unchanged and replaced by a working
 * store; single bad rows are skipped; a place that cannot be written gives a store that lives in
 * memory. Open() returning false therefore does not mean that the store is unusable: persistent()
 * tells whether values reach a file. The tests share the fixture's temporary folder and the global
 * log, which is emptied before its lines are counted.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

#include "engine/core/log.h"
#include "engine/platform/pref_store.h"
#include "temp_folder.h"

namespace qv {
namespace {

class PrefStoreDamageTest : public ::testing::Test {
 public:
  PrefStoreDamageTest() {
    Log::SetEcho(false);
    // Drops lines left by earlier tests, since the log is shared by the whole process.
    Log::TakeRecent();
  }

  // A store holding enough keys to span several pages of the file.
  void WriteGoodStore() {
    PrefStore store;
    std::string error;
    ASSERT_TRUE(store.Open(file, error)) << error;
    // The values alone take 300 * 40 = 12000 bytes. There is no Commit() here: the store saves its
    // staged keys when it is destroyed at the end of this function.
    for (int i = 0; i < 300; ++i) store.SetString("key_" + std::to_string(i), std::string(40, 'a' + i % 26));
  }

  // Finds by name prefix what Open() has moved out of the way. The rest of the name is left open,
  // so the tests compare the count and the contents instead.
  std::vector<std::filesystem::path> MovedAside() const {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(temp.path())) {
      if (entry.path().filename().string().starts_with("prefs.sqlite.corrupt-"))
        found.push_back(entry.path());
    }
    return found;
  }

  testing::TempFolder temp;
  std::filesystem::path file = temp / "prefs.sqlite";
};

// Works through a connection of its own, past PrefStore's checks. sqlite3_open() creates a missing
// file, which the ForeignDatabase case relies on.
void ExecOn(const std::filesystem::path& file, const char* sql) {
  sqlite3* database = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(database, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(database);
  sqlite3_close(database);
}

void Overwrite(const std::filesystem::path& file, std::size_t offset, std::size_t count) {
  std::string bytes = testing::ReadBytes(file);
  ASSERT_GE(bytes.size(), offset + count);
  // A fixed pattern keeps failures repeatable: the first bytes are 0xA5 and 0xA5 ^ 0x1F = 0xBA.
  // The file keeps its length, so only its contents are damaged.
  for (std::size_t i = 0; i < count; ++i) bytes[offset + i] = static_cast<char>(0xA5 ^ (i * 31));
  testing::WriteBytes(file, bytes);
}

struct DamageCase {
  const char* name;
  std::function<void(PrefStoreDamageTest&)> damage;
  // GoogleTest finds this by argument lookup and prints the case's name instead of the raw bytes
  // of the struct.
  friend void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }
};

class PrefStoreDamageKindTest : public PrefStoreDamageTest,
                                public ::testing::WithParamInterface<DamageCase> {};

TEST_P(PrefStoreDamageKindTest, DamagedFileIsMovedAsideReportedAndReplaced) {
  GetParam().damage(*this);
  // Taken before Open(), which moves the file away. One case puts a folder at this path.
  const std::string original = testing::Contents(file);

  std::string error;
  {
    PrefStore store;
    // False reports that the old values are lost, although the store is empty and ready for use
    // from here on.
    EXPECT_FALSE(store.Open(file, error));
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_NE(error.find("damaged"), std::string::npos) << error;
    EXPECT_TRUE(store.Keys().empty());
    EXPECT_TRUE(store.persistent()) << "a fresh store replaces the damaged one";
    // Saved without a Commit() when the block ends, which has to happen before the file is opened
    // again below.
    store.SetInt("saveCoins", 5);
  }
  std::vector<std::string> logged = Log::TakeRecent();
  // Whole lines are compared, so the logged line must equal the returned error exactly.
  EXPECT_NE(std::find(logged.begin(), logged.end(), error), logged.end()) << "the error is logged";

  std::vector<std::filesystem::path> moved = MovedAside();
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_TRUE(testing::Contents(moved[0]) == original) << "the damaged file is kept as it was";
  EXPECT_NE(error.find(moved[0].string()), std::string::npos) << error;

  PrefStore reopened;
  EXPECT_TRUE(reopened.Open(file, error)) << error;
  EXPECT_EQ(reopened.GetInt("saveCoins"), 5);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PrefStoreDamageKindTest,
    ::testing::Values(DamageCase{"TextFile",
                                 [](PrefStoreDamageTest& t) {
                                   std::string text;
                                   for (int i = 0; i < 200; ++i) text += "saveCoins=48\n";
                                   testing::WriteBytes(t.file, text);
                                 }},
                      DamageCase{"BrokenHeader",
                                 [](PrefStoreDamageTest& t) {
                                   t.WriteGoodStore();
                                   // An SQLite file starts with a 16-byte signature; without it
                                   // the file is not recognised as a database.
                                   Overwrite(t.file, 0, 16);
                                 }},
                      DamageCase{"BrokenRootPage",
                                 [](PrefStoreDamageTest& t) {
                                   t.WriteGoodStore();
                                   // Covers bytes 4096 to 8191, the whole second page when pages
                                   // are 4096 bytes long.
                                   Overwrite(t.file, 4096, 4096);
                                 }},
                      DamageCase{"BrokenLeafCells",
                                 [](PrefStoreDamageTest& t) {
                                   t.WriteGoodStore();
                                   // With 4096-byte pages this starts at byte 12296, 8 bytes into
                                   // the fourth page, and ends before 16296. The 8-byte header of
                                   // a leaf page stays intact, so the damage shows only when the
                                   // cells are read.
                                   Overwrite(t.file, 3 * 4096 + 8, 4000);
                                 }},
                      DamageCase{"FolderInItsPlace",
                                 [](PrefStoreDamageTest& t) {
                                   std::filesystem::create_directory(t.file);
                                   // Gives the folder some content that has to survive the move.
                                   testing::WriteBytes(t.file / "saveCoins", "48");
                                 }},
                      DamageCase{
                          "ForeignDatabase",
                          [](PrefStoreDamageTest& t) {
                            // This is a sound SQLite database whose prefs table has other columns,
                            // so checking the file's integrity alone would not catch it.
                            ExecOn(
                                t.file,
                                "CREATE TABLE prefs(name TEXT, data BLOB); INSERT INTO prefs VALUES('a', 1)");
                          }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefStoreDamageTest, RowsThatDoNotMatchTheirTypeAreSkippedWithAWarning) {
  {
    PrefStore store;
    std::string error;
    ASSERT_TRUE(store.Open(file, error)) << error;
    store.SetInt("good", 3);
  }
  // Two rows use type 0 with a value that does not fit it: a text, and 99999999999, which is above
  // the int limit of 2147483647. The third has a type number the store does not know.
  ExecOn(file,
         "INSERT INTO prefs VALUES('textAsInt', 0, 'seven'), ('unknownType', 9, 1), "
         "('hugeInt', 0, 99999999999)");
  // Leaves only the lines of the next Open() to be counted.
  Log::TakeRecent();

  PrefStore store;
  std::string error;
  // Bad rows do not count as damage: the call succeeds and the good key is kept.
  EXPECT_TRUE(store.Open(file, error)) << error;
  EXPECT_EQ(store.Keys(), std::vector<std::string>{"good"});
  std::vector<std::string> logged = Log::TakeRecent();
  ASSERT_EQ(logged.size(), 3u);
  for (const char* key : {"textAsInt", "unknownType", "hugeInt"}) {
    bool named = std::any_of(logged.begin(), logged.end(), [&](const std::string& line) {
      return line.find(key) != std::string::npos && line.find(file.string()) != std::string::npos;
    });
    EXPECT_TRUE(named) << key;
  }
}

TEST_F(PrefStoreDamageTest, UncreatableFolderRunsInMemoryWithAClearError) {
  // A plain file used as a parent folder stops even root, whom permission bits would not.
  testing::WriteBytes(temp / "notAFolder", "x");
  std::filesystem::path inside = temp / "notAFolder/prefs.sqlite";

  PrefStore store;
  std::string error;
  EXPECT_FALSE(store.Open(inside, error));
  EXPECT_NE(error.find(inside.string()), std::string::npos) << error;
  EXPECT_NE(error.find("will not be saved"), std::string::npos) << error;
  EXPECT_FALSE(store.persistent());
  store.SetInt("saveBallSpeed", 2);
  EXPECT_TRUE(store.Commit());
  EXPECT_EQ(store.GetInt("saveBallSpeed"), 2);
}

#if GTEST_HAS_DEATH_TEST
// Root may write anywhere, so the check runs as an ordinary user when needed.
void BecomeOrdinaryUser() {
  if (geteuid() != 0) return;
  constexpr uid_t nobody = 65534;
  // The group has to go first, because a process that has given up root may no longer change it.
  // Exit code 10 stands apart from the codes of the checks below.
  if (setgid(nobody) != 0 || setuid(nobody) != 0) std::_Exit(10);
}

// Exits 0 when the store opens unwritable with its old values; any other
// code names the first check that failed.
[[noreturn]] void OpenUnwritableStore(const std::filesystem::path& file) {
  // Must come before Open(), or the file would be opened with root's rights.
  BecomeOrdinaryUser();
  Log::SetEcho(false);
  PrefStore store;
  std::string error;
  // Open() fails because nothing can be saved, yet the old values must have been read, as the
  // check of both keys below shows.
  if (store.Open(file, error)) std::_Exit(1);
  if (error.find(file.string()) == std::string::npos) std::_Exit(2);
  if (store.persistent()) std::_Exit(3);
  if (store.GetInt("saveGraphicsQuality") != 3 || store.GetString("saveLang") != "launched") std::_Exit(4);
  store.SetInt("saveGraphicsQuality", 4);
  if (!store.Commit() || store.GetInt("saveGraphicsQuality") != 4) std::_Exit(5);
  std::_Exit(0);
}
#endif

TEST_F(PrefStoreDamageTest, UnwritableFolderKeepsTheOldValuesInMemory) {
#if !GTEST_HAS_DEATH_TEST
  GTEST_SKIP() << "runs in a child process that gives up root's rights; the browser build starts no processes";
#else
  {
    PrefStore store;
    std::string error;
    ASSERT_TRUE(store.Open(file, error)) << error;
    store.SetInt("saveGraphicsQuality", 3);
    store.SetString("saveLang", "launched");
  }
  const std::string before = testing::ReadBytes(file);
  // The folder is locked as well as the file, since SQLite puts its journal beside the database
  // and moving a file aside changes the folder.
  chmod(temp.path().c_str(), 0555);
  chmod(file.c_str(), 0444);

  // The statement runs in a child process, so neither the lost rights nor _Exit() touch the test
  // program itself.
  EXPECT_EXIT(OpenUnwritableStore(file), ::testing::ExitedWithCode(0), "");

  // Removing a file needs write permission on its folder, not on the file, so only the folder's
  // mode is put back.
  chmod(temp.path().c_str(), 0755);
  EXPECT_TRUE(testing::ReadBytes(file) == before) << "the file is left alone";
  EXPECT_TRUE(MovedAside().empty());
#endif
}

}  // namespace
}  // namespace qv
