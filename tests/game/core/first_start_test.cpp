// The first-run defaults, block by block, and what GameManager then loads.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <variant>

#include "game/core/pref_keys.h"
#include "managers_fixture.h"

namespace qv::testing {
namespace {

using Stored = PrefValue;

// Keeps each value in the variant alternative of its stored type, so comparing two snapshots
// catches a changed type as well as a changed value: an int 1 and a float 1 differ.
std::map<std::string, Stored> Snapshot(const PrefStore& store) {
  std::map<std::string, Stored> values;
  for (const std::string& key : store.Keys()) {
    switch (*store.TypeOf(key)) {
      case PrefType::Int: values[key] = store.GetInt(key); break;
      case PrefType::Float: values[key] = store.GetFloat(key); break;
      case PrefType::String: values[key] = store.GetString(key); break;
    }
  }
  return values;
}

class FirstStartTest : public ManagersTest {};

// The whole store is compared, so an unexpected extra key fails the test just as a missing one
// does. There is no coin key here, because the start doesn't write a balance.
TEST_F(FirstStartTest, AFreshInstallHoldsExactlyTheFirstRunDefaultsAfterTheManagerStarts) {
  StartManagers();
  const std::map<std::string, Stored> expected = {
      {"saveBallSpeed", 2},       {"saveTiltSensitivity", 2}, {"boughtBall_0", 1},
      {"boughtBall_1", 1},        {"Comp_1_ep1", 1},          {"firstStart", 1},
      {"saveSound", 1},           {"saveMusic", 1},           {"saveLang", std::string("launched")},
      {"saveGraphicsQuality", 2}, {"saveAutoGraphics", 0},    {"saveControl", 0},
      {"privacyConsent", 0},
      // Written back by the manager's own start, not by the first-run blocks.
      {"saveSelectBall", 0},      {"controlSelect", 0},
  };
  EXPECT_EQ(Snapshot(store()), expected);
}

// Looks at the same start through the manager's getters. The coins and the current level have no
// stored value on a fresh install and still have to read as 0.
TEST_F(FirstStartTest, AFreshInstallLoadsDefaultSettingsIntoTheManager) {
  GameManager& manager = StartManagers();
  EXPECT_EQ(manager.SelectedBall(), 0);
  EXPECT_EQ(manager.BallSpeed(), 2);
  EXPECT_EQ(manager.TiltSensitivity(), 2);
  EXPECT_EQ(manager.Control(), 0);
  EXPECT_TRUE(manager.Sound());
  EXPECT_TRUE(manager.Music());
  EXPECT_EQ(manager.GraphicsQuality(), 2);
  EXPECT_FALSE(manager.ControlSelect());
  EXPECT_FALSE(manager.AutoGraphics());
  EXPECT_FALSE(manager.PrivacyConsent());
  EXPECT_FALSE(manager.MultiTouch());
  EXPECT_EQ(manager.Coins(), 0);
  EXPECT_EQ(manager.currentLevel, 0);
  EXPECT_FALSE(manager.restartLevel);
}

TEST_F(FirstStartTest, EveryKeyWrittenIsInTheKeyTableWithItsType) {
  GameManager& manager = StartManagers();
  // A fresh start leaves the balance unwritten, so it is set here to bring its float key into the
  // check.
  manager.SetCoins(12);
  std::map<std::string, PrefType> table;
  for (const pref::KeyType& entry : pref::AllKeys(pref::firstOwnedBalls)) table[entry.key] = entry.type;
  for (const std::string& key : store().Keys()) {
    // Has to stop at an unknown key: indexing the table with it on the next line would quietly
    // insert a default entry.
    ASSERT_TRUE(table.count(key)) << key;
    EXPECT_EQ(*store().TypeOf(key), table[key]) << key;
  }
}

// An empty `before` means the key isn't written at all, which is a different case from a stored 0.
struct LevelOneCase {
  const char* name;
  std::optional<int> before;
  int after;
};

class FirstLevelProgress : public FirstStartTest, public ::testing::WithParamInterface<LevelOneCase> {};

// The store has no first-run marker here, so the first-run block runs in each case. Absent and 0
// both become 1, while 1, 3 and 4 come through unchanged, so earned progress isn't lowered.
TEST_P(FirstLevelProgress, OpensLevelOneOnlyWhenItIsAbsentOrLocked) {
  if (GetParam().before) store().SetInt("Comp_1_ep1", *GetParam().before);
  StartManagers();
  EXPECT_EQ(store().GetInt("Comp_1_ep1"), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Cases, FirstLevelProgress,
                         ::testing::Values(LevelOneCase{"Absent", std::nullopt, 1}, LevelOneCase{"Locked", 0, 1},
                                           LevelOneCase{"Open", 1, 1}, LevelOneCase{"TwoMarks", 3, 3},
                                           LevelOneCase{"ThreeMarks", 4, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// With the marker present, missing progress stays missing. The ball speed belongs to the same
// block: its default of 2 isn't applied, and the manager loads and stores 0.
TEST_F(FirstStartTest, ProgressDefaultsAreNotWrittenAgainOnceTheMarkerExists) {
  store().SetInt("firstStart", 1);
  StartManagers();
  EXPECT_FALSE(store().HasKey("Comp_1_ep1"));
  EXPECT_FALSE(store().HasKey("boughtBall_0"));
  // Read as absent, written back by the manager as it loads.
  EXPECT_EQ(store().GetInt("saveBallSpeed"), 0);
}

// A store of a player who changed every setting; each case loses one guard
// key and must get back only the defaults of that block.
struct LostKeyCase {
  const char* name;
  const char* lostKey;
  std::map<std::string, Stored> restored;
};

// The settings in this store differ from their first-run defaults, so a block that runs when it
// shouldn't shows up as a changed value.
class LostGuardKey : public FirstStartTest, public ::testing::WithParamInterface<LostKeyCase> {
 protected:
  std::map<std::string, Stored> PlayedStore() {
    return {{"firstStart", 1},
            {"saveBallSpeed", 4},
            {"saveTiltSensitivity", 3},
            {"boughtBall_0", 1},
            {"boughtBall_1", 1},
            {"boughtBall_5", 1},
            {"Comp_1_ep1", 4},
            {"saveLang", std::string("launched")},
            {"saveSound", 0},
            {"saveMusic", 0},
            {"saveGraphicsQuality", 4},
            {"saveAutoGraphics", 1},
            {"saveControl", 1},
            {"privacyConsent", 1},
            {"saveSelectBall", 5},
            {"controlSelect", 1}};
  }
  // Exactly one of the three branches matches each value, so it is stored under the type it holds
  // and Snapshot reads back the same alternative.
  void Write(const std::map<std::string, Stored>& values) {
    for (const auto& [key, value] : values) {
      if (const int* i = std::get_if<int>(&value)) store().SetInt(key, *i);
      if (const float* f = std::get_if<float>(&value)) store().SetFloat(key, *f);
      if (const std::string* s = std::get_if<std::string>(&value)) store().SetString(key, *s);
    }
  }
};

// The expectation is the played store with the block's defaults laid over it, including the lost
// key itself, which has to be written again.
TEST_P(LostGuardKey, RestoresOnlyTheDefaultsOfThatBlock) {
  std::map<std::string, Stored> expected = PlayedStore();
  Write(expected);
  store().DeleteKey(GetParam().lostKey);
  for (const auto& [key, value] : GetParam().restored) expected[key] = value;
  StartManagers();
  EXPECT_EQ(Snapshot(store()), expected);
}

// In the first case the ball speed goes from 4 back to 2 and the tilt from 3 to 2, but level one
// stays at 4 and ball 5 stays bought: losing the marker costs no progress. Losing the language key
// also turns sound and music on again, from 0 to 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, LostGuardKey,
    ::testing::Values(
        LostKeyCase{"FirstStart", "firstStart", {{"firstStart", 1}, {"saveBallSpeed", 2}, {"saveTiltSensitivity", 2}}},
        LostKeyCase{"SaveLang", "saveLang", {{"saveLang", std::string("launched")}, {"saveSound", 1}, {"saveMusic", 1}}},
        LostKeyCase{"Graphics", "saveGraphicsQuality", {{"saveGraphicsQuality", 2}, {"saveAutoGraphics", 0}}},
        LostKeyCase{"Control", "saveControl", {{"saveControl", 0}}},
        LostKeyCase{"Privacy", "privacyConsent", {{"privacyConsent", 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qv::testing
