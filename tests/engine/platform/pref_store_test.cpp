/*
 * Checks how PrefStore keeps typed values: what a reader sees at once, what reaches the file and
 * when, and what each getter returns for a key of another type. Most tests write through one
 * store, let it go out of scope or commit it, then open a second store on the same path, so that
 * the values compared come from the file and not from memory. Write() and ExpectHolds() carry one
 * value of any supported type through that round trip.
 */
#include "engine/platform/pref_store.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "temp_folder.h"

namespace qv {
namespace {

class PrefStoreTest : public ::testing::Test {
 protected:
  PrefStoreTest() { Log::SetEcho(false); }
  // Empties the shared log, so that lines from this test do not show up in a later one.
  ~PrefStoreTest() override { Log::TakeRecent(); }

  // Opens the store file, failing the test on any trouble.
  void OpenFile(PrefStore& store) {
    std::string error;
    // A failed ASSERT returns from this helper only; the calling test goes on with the store as it
    // is.
    ASSERT_TRUE(store.Open(file, error)) << error;
    ASSERT_TRUE(store.persistent());
  }

  testing::TempFolder temp;
  std::filesystem::path file = temp / "prefs.sqlite";
};

struct StoredCase {
  std::string key;
  PrefValue value;
};

// Values at the edges of each type, and keys and strings that would break SQL
// built by pasting text.
const std::vector<StoredCase> storedCases = {
    {"saveCoins", 48.0f},
    {"smallest", std::numeric_limits<int>::min()},
    {"largest", std::numeric_limits<int>::max()},
    {"zero", 0},
    {"tiny", std::numeric_limits<float>::denorm_min()},
    {"negative", -1.0e30f},
    {"tenth", 0.1f},
    {"empty", std::string()},
    {"saveLang", std::string("launched")},
    {"it's \"quoted\"", std::string("'); DROP TABLE prefs; --")},
    {"unicode ✓ é", std::string("naïve ☃")},
    {std::string("nul\0inside", 10), std::string("a\0b", 3)},
};

// Picks the setter from the alternative the variant holds, so one table of cases can cover all
// three types.
void Write(PrefStore& store, const StoredCase& c) {
  std::visit(
      [&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        // The visitor sees a const reference, so without the decay above T would match none of
        // these types and nothing would be written. The branches are resolved at compile time
        // because a string could not be passed to SetInt().
        if constexpr (std::is_same_v<T, int>) store.SetInt(c.key, v);
        if constexpr (std::is_same_v<T, float>) store.SetFloat(c.key, v);
        if constexpr (std::is_same_v<T, std::string>) store.SetString(c.key, v);
      },
      c.value);
}

void ExpectHolds(const PrefStore& store, const StoredCase& c) {
  ASSERT_TRUE(store.HasKey(c.key)) << c.key;
  // The cast works only while PrefType lists its types in the same order as the alternatives of
  // PrefValue.
  ASSERT_EQ(store.TypeOf(c.key), static_cast<PrefType>(c.value.index())) << c.key;
  if (auto* whole = std::get_if<int>(&c.value)) {
    // The defaults 7 and "x" equal none of the stored values, so a getter that falls back is
    // caught. With a default of 0, the "zero" case would pass without being read.
    EXPECT_EQ(store.GetInt(c.key, 7), *whole) << c.key;
  } else if (auto* real = std::get_if<float>(&c.value)) {
    EXPECT_EQ(store.GetFloat(c.key, 7), *real) << c.key;
  } else {
    EXPECT_EQ(store.GetString(c.key, "x"), std::get<std::string>(c.value)) << c.key;
  }
}

TEST_F(PrefStoreTest, EveryTypeSurvivesCloseAndReopen) {
  {
    PrefStore store;
    OpenFile(store);
    for (const StoredCase& c : storedCases) Write(store, c);
    ASSERT_TRUE(store.Commit());
  }
  PrefStore reopened;
  OpenFile(reopened);
  // Shows that the file holds no keys beyond those written; the loop below would not notice extra
  // ones.
  EXPECT_EQ(reopened.Keys().size(), storedCases.size());
  for (const StoredCase& c : storedCases) ExpectHolds(reopened, c);
}

TEST_F(PrefStoreTest, ClosingTheStoreSavesWhatIsStaged) {
  {
    PrefStore store;
    OpenFile(store);
    store.SetInt("saveSound", 1);
  }
  PrefStore reopened;
  OpenFile(reopened);
  EXPECT_EQ(reopened.GetInt("saveSound"), 1);
}

TEST_F(PrefStoreTest, NotANumberFloatSurvivesReopen) {
  {
    PrefStore store;
    OpenFile(store);
    // This value cannot join storedCases, because NaN is not equal to itself and the comparison
    // would fail. SQLite also turns a bound NaN into NULL, which makes it a case of its own.
    store.SetFloat("odd", std::numeric_limits<float>::quiet_NaN());
  }
  PrefStore reopened;
  OpenFile(reopened);
  EXPECT_TRUE(std::isnan(reopened.GetFloat("odd")));
}

TEST_F(PrefStoreTest, WritesAreVisibleAtOnceButReachTheFileOnlyOnCommit) {
  PrefStore writer;
  OpenFile(writer);
  writer.SetInt("kept", 1);
  writer.SetInt("dropped", 2);
  ASSERT_TRUE(writer.Commit());

  writer.SetInt("kept", 10);
  writer.SetString("added", "new");
  writer.DeleteKey("dropped");
  // The writer answers from its staged state: 10 here, while the file still holds 1.
  EXPECT_EQ(writer.GetInt("kept"), 10);
  EXPECT_EQ(writer.GetString("added"), "new");
  EXPECT_FALSE(writer.HasKey("dropped"));
  EXPECT_TRUE(writer.HasStagedChanges());
  {
    // A second store on the same file stands for any other reader. It is closed before the writer
    // commits again.
    PrefStore before;
    OpenFile(before);
    EXPECT_EQ(before.GetInt("kept"), 1);
    EXPECT_FALSE(before.HasKey("added"));
    EXPECT_EQ(before.GetInt("dropped"), 2);
  }
  ASSERT_TRUE(writer.Commit());
  EXPECT_FALSE(writer.HasStagedChanges());
  PrefStore after;
  OpenFile(after);
  EXPECT_EQ(after.GetInt("kept"), 10);
  EXPECT_EQ(after.GetString("added"), "new");
  EXPECT_FALSE(after.HasKey("dropped"));
}

TEST_F(PrefStoreTest, WritingAnUnchangedValueStagesNothing) {
  PrefStore store;
  OpenFile(store);
  store.SetInt("saveControl", 0);
  ASSERT_TRUE(store.Commit());
  // Setting 0 over a committed 0 is recognised as no change, so a caller may write its settings
  // every time without causing work for the next commit.
  store.SetInt("saveControl", 0);
  EXPECT_FALSE(store.HasStagedChanges());
  store.SetFloat("saveControl", 0);
  EXPECT_TRUE(store.HasStagedChanges()) << "the same number as another type is a change";
}

TEST_F(PrefStoreTest, DeleteAllThenWritesKeepsOnlyTheNewKeys) {
  {
    PrefStore store;
    OpenFile(store);
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    ASSERT_TRUE(store.Commit());
    // The deletion and the two writes after it are saved together at the end of the block, so
    // their order has to be kept. Applied the other way round, the deletion would wipe out "b" and
    // "c" too.
    store.DeleteAll();
    EXPECT_TRUE(store.Keys().empty());
    store.SetInt("b", 3);
    store.SetString("c", "x");
  }
  PrefStore reopened;
  OpenFile(reopened);
  // The whole list is compared, including its order.
  EXPECT_EQ(reopened.Keys(), (std::vector<std::string>{"b", "c"}));
  EXPECT_EQ(reopened.GetInt("b"), 3);
}

// All three cases hold five, as an int, a float and a text, so a getter that converted between
// types would return 5 instead of the default.
struct MismatchCase {
  const char* name;
  PrefValue stored;
};

class PrefStoreMismatchTest : public PrefStoreTest, public ::testing::WithParamInterface<MismatchCase> {};

// Reading a key as a type it does not hold gives the caller's default, just
// as an absent key does; only the matching getter sees the value.
TEST_P(PrefStoreMismatchTest, ReadingAnotherTypeGivesTheDefault) {
  PrefStore store;
  OpenFile(store);
  Write(store, {"key", GetParam().stored});
  ASSERT_TRUE(store.Commit());
  PrefStore reopened;
  OpenFile(reopened);
  PrefType held = static_cast<PrefType>(GetParam().stored.index());
  EXPECT_TRUE(reopened.HasKey("key"));
  // Each getter that does not match is tried with its built-in default and with one from the
  // caller.
  if (held != PrefType::Int) {
    EXPECT_EQ(reopened.GetInt("key"), 0);
    EXPECT_EQ(reopened.GetInt("key", -4), -4);
  }
  if (held != PrefType::Float) {
    EXPECT_EQ(reopened.GetFloat("key"), 0.0f);
    EXPECT_EQ(reopened.GetFloat("key", 2.5f), 2.5f);
  }
  if (held != PrefType::String) {
    EXPECT_EQ(reopened.GetString("key"), "");
    EXPECT_EQ(reopened.GetString("key", "fallback"), "fallback");
  }
  ExpectHolds(reopened, {"key", GetParam().stored});
}

INSTANTIATE_TEST_SUITE_P(Types, PrefStoreMismatchTest,
                         ::testing::Values(MismatchCase{"Int", 5}, MismatchCase{"Float", 5.0f},
                                           MismatchCase{"String", std::string("5")}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefStoreTest, RewritingAKeyWithAnotherTypeReplacesItsType) {
  {
    PrefStore store;
    OpenFile(store);
    store.SetInt("saveCoins", 48);
    ASSERT_TRUE(store.Commit());
    store.SetFloat("saveCoins", 48.0f);
  }
  PrefStore reopened;
  OpenFile(reopened);
  EXPECT_EQ(reopened.TypeOf("saveCoins"), PrefType::Float);
  // The old int must not remain beside the new float under the same key.
  EXPECT_EQ(reopened.GetInt("saveCoins"), 0);
  EXPECT_EQ(reopened.GetFloat("saveCoins"), 48.0f);
}

TEST_F(PrefStoreTest, AbsentKeysReadAsZeroAndEmpty) {
  PrefStore store;
  store.OpenInMemory();
  EXPECT_FALSE(store.HasKey("firstStart"));
  EXPECT_EQ(store.GetInt("firstStart"), 0);
  EXPECT_EQ(store.GetFloat("firstStart"), 0.0f);
  EXPECT_EQ(store.GetString("firstStart"), "");
  // TypeOf() is what tells an absent key from a stored zero or empty string.
  EXPECT_EQ(store.TypeOf("firstStart"), std::nullopt);
}

TEST_F(PrefStoreTest, InMemoryStoreKeepsValuesAndWritesNoFile) {
  PrefStore store;
  store.OpenInMemory();
  store.SetInt("saveMusic", 1);
  EXPECT_TRUE(store.Commit());
  EXPECT_EQ(store.GetInt("saveMusic"), 1);
  EXPECT_FALSE(store.persistent());
  // The fixture only builds a path for its file, so the folder stays empty unless a store creates
  // something in it.
  EXPECT_TRUE(std::filesystem::is_empty(temp.path()));
}

}  // namespace
}  // namespace qv
