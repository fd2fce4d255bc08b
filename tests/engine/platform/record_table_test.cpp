/*
 * Checks the tables of numbered rows that a PrefStore keeps beside its keys, and the scratch mode
 * of the store itself. Rows are staged through records() and saved by the same Commit() as the
 * keys, so the tests mix both and read them back through a second store. Every store has to be
 * opened before the layout is added, and the layout before its rows are used. Raw SQL on the same
 * file sets up tables and values that the store would not write itself.
 */
#include "engine/platform/record_table.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/core/log.h"
#include "engine/platform/pref_store.h"
#include "temp_folder.h"

namespace qv {
namespace {

// Names the table, its key column, its number columns and its byte columns. A Record lists its
// values in the same order, so Row() has to follow any change made here.
const RecordTableLayout runs{"runs", "level", {"seconds", "stars"}, {"inputs", "path"}};

Record Row(std::int64_t seconds, std::int64_t stars, RecordBytes inputs, RecordBytes path) {
  return {{seconds, stars}, {std::move(inputs), std::move(path)}};
}

RecordBytes Pattern(std::size_t size, std::uint8_t seed) {
  RecordBytes bytes(size);
  // The sum is cut to one byte, so it wraps: seed 1 gives 1, 8, 15 and so on, and starts over
  // after 256 bytes. Different seeds keep two columns from being mistaken for each other.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(seed + i * 7);
  return bytes;
}

void ExpectRow(const std::optional<Record>& got, const Record& expected) {
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(got->numbers, expected.numbers);
  EXPECT_EQ(got->bytes, expected.bytes);
}

// Taking the lines empties the log, even when nothing matches. A second call sees only what was
// logged in between, so a test can ask about one set of lines just once.
bool Logged(const std::string& words) {
  for (const std::string& line : Log::TakeRecent()) {
    if (line.find(words) != std::string::npos) return true;
  }
  return false;
}

// Runs SQL on the file behind the store's back.
void Sql(const std::filesystem::path& file, const char* sql) {
  sqlite3* database = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(database, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(database);
  sqlite3_close(database);
}

class RecordTableTest : public ::testing::Test {
 protected:
  RecordTableTest() { Log::SetEcho(false); }
  ~RecordTableTest() override { Log::TakeRecent(); }

  void Open(PrefStore& store) {
    std::string error;
    ASSERT_TRUE(store.Open(file, error)) << error;
    store.records().Add(runs);
  }

  testing::TempFolder temp;
  std::filesystem::path file = temp / "prefs.sqlite";
};

TEST_F(RecordTableTest, RowsCommittedWithTheKeysAreThereAfterAReopen) {
  // Both byte values are far larger than a database page, so they have to survive being split over
  // many pages.
  const Record big = Row(42, 3, Pattern(150000, 1), Pattern(90000, 9));
  // Covers a negative number and byte values of length zero, which must come back as empty and not
  // make the row absent.
  const Record empty = Row(-7, 0, {}, {});
  {
    PrefStore store;
    Open(store);
    store.SetInt("saveCoins", 12);
    store.records().Set("runs", 1, big);
    store.records().Set("runs", 30, empty);
    // Staged rows read back before the commit.
    ExpectRow(store.records().Get("runs", 1), big);
    ASSERT_TRUE(store.Commit());
    // The single Commit() has to clear the staged rows as well as the staged key.
    EXPECT_FALSE(store.HasStagedChanges());
  }
  PrefStore reopened;
  Open(reopened);
  EXPECT_EQ(reopened.GetInt("saveCoins"), 12);
  ExpectRow(reopened.records().Get("runs", 1), big);
  ExpectRow(reopened.records().Get("runs", 30), empty);
  EXPECT_EQ(reopened.records().GetNumbers("runs", 1), (std::vector<std::int64_t>{42, 3}));
  EXPECT_FALSE(reopened.records().Get("runs", 2).has_value());
}

TEST_F(RecordTableTest, AReplacedOrRemovedRowIsGoneAfterTheCommit) {
  PrefStore store;
  Open(store);
  store.records().Set("runs", 5, Row(60, 1, Pattern(10, 1), Pattern(10, 2)));
  store.records().Set("runs", 6, Row(61, 1, Pattern(10, 3), Pattern(10, 4)));
  ASSERT_TRUE(store.Commit());
  store.records().Set("runs", 5, Row(50, 2, Pattern(20, 5), Pattern(20, 6)));
  store.records().Remove("runs", 6);
  // The staged removal already hides the row, although the file still holds it until the commit
  // below.
  EXPECT_FALSE(store.records().Get("runs", 6).has_value());
  ASSERT_TRUE(store.Commit());

  PrefStore reopened;
  Open(reopened);
  ExpectRow(reopened.records().Get("runs", 5), Row(50, 2, Pattern(20, 5), Pattern(20, 6)));
  EXPECT_FALSE(reopened.records().Get("runs", 6).has_value());
}

TEST_F(RecordTableTest, AStoreWithoutAFileKeepsItsRowsInMemory) {
  PrefStore store;
  store.OpenInMemory();
  store.records().Add(runs);
  store.records().Set("runs", 3, Row(9, 2, Pattern(5, 1), Pattern(5, 2)));
  ASSERT_TRUE(store.Commit());
  EXPECT_FALSE(store.HasStagedChanges());
  ExpectRow(store.records().Get("runs", 3), Row(9, 2, Pattern(5, 1), Pattern(5, 2)));
}

TEST_F(RecordTableTest, ATableOfThatNameThatIsNotOursIsLeftAloneAndTheKeysStillSave) {
  {
    PrefStore store;
    std::string error;
    ASSERT_TRUE(store.Open(file, error)) << error;
  }
  // The first store has created the file without a runs table, so this one takes the name with
  // columns that do not fit the layout.
  Sql(file, "CREATE TABLE runs(name TEXT); INSERT INTO runs VALUES('theirs')");
  PrefStore store;
  Open(store);
  EXPECT_TRUE(Logged("table runs cannot be used"));
  EXPECT_FALSE(store.records().Get("runs", 1).has_value());
  // Writing to the unusable table must neither fail the commit nor keep the key beside it from
  // being saved.
  store.records().Set("runs", 1, Row(1, 1, {}, {}));
  store.SetInt("saveCoins", 4);
  ASSERT_TRUE(store.Commit());

  PrefStore reopened;
  Open(reopened);
  EXPECT_EQ(reopened.GetInt("saveCoins"), 4);
  sqlite3* database = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
  sqlite3_stmt* select = nullptr;
  // Read with plain SQLite, because the store refuses this table and could not show that its row
  // is still there.
  ASSERT_EQ(sqlite3_prepare_v2(database, "SELECT name FROM runs", -1, &select, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(select), SQLITE_ROW);
  // The text belongs to the statement, so it has to be compared before sqlite3_finalize().
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)), "theirs");
  sqlite3_finalize(select);
  sqlite3_close(database);
}

TEST_F(RecordTableTest, ARowHoldingTheWrongKindOfValueReadsAsAbsentWithAWarning) {
  {
    PrefStore store;
    Open(store);
    store.records().Set("runs", 1, Row(1, 1, Pattern(4, 1), Pattern(4, 2)));
    ASSERT_TRUE(store.Commit());
  }
  // SQLite keeps 'soon' as text even in an integer column, as it cannot be converted. Both columns
  // are wrong now, and the warning checked below is the one for seconds.
  Sql(file, "UPDATE runs SET seconds = 'soon', path = 12 WHERE level = 1");
  PrefStore store;
  Open(store);
  EXPECT_FALSE(store.records().Get("runs", 1).has_value());
  EXPECT_TRUE(Logged("holds no number in seconds"));
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

using PrefScratchTest = RecordTableTest;

TEST_F(PrefScratchTest, WritesInAScratchAreReadBackButNeverSavedAndAreUndoneAtItsEnd) {
  PrefStore store;
  Open(store);
  store.SetInt("starsCollected", 3);
  store.SetInt("falls", 1);
  ASSERT_TRUE(store.Commit());
  // Started after a commit, so the values to return to are 3 for "starsCollected" and 1 for
  // "falls".
  store.BeginScratch();
  store.SetInt("starsCollected", 9);
  store.SetString("fresh", "made in the scratch");
  store.DeleteKey("falls");
  EXPECT_EQ(store.GetInt("starsCollected"), 9);
  EXPECT_FALSE(store.HasKey("falls"));
  // Scratch writes show in the getters but do not count as staged, so the commit below succeeds
  // with nothing to save.
  EXPECT_FALSE(store.HasStagedChanges());
  ASSERT_TRUE(store.Commit());
  {
    PrefStore meanwhile;
    Open(meanwhile);
    EXPECT_EQ(meanwhile.GetInt("starsCollected"), 3);
    EXPECT_FALSE(meanwhile.HasKey("fresh"));
  }
  store.EndScratch();
  // All three kinds of change are undone: the overwritten value is 3 again, the deleted key is
  // back and the new key is gone.
  EXPECT_EQ(store.GetInt("starsCollected"), 3);
  EXPECT_EQ(store.GetInt("falls"), 1);
  EXPECT_FALSE(store.HasKey("fresh"));
}

}  // namespace
}  // namespace qv
