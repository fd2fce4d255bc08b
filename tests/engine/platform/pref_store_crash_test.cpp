#include <fcntl.h>
#include <gtest/gtest.h>

#include <chrono>
#include <random>

#include "engine/core/log.h"
#include "engine/platform/pref_store.h"
#include "support/killed_writer.h"
#include "temp_folder.h"

namespace qv {
namespace {

// Each commit writes one generation number into every key, in all three
// types, and adds or removes a key by the generation's parity. A store that
// holds a mix of generations was left half-written.
constexpr int keysPerType = 10;

void WriteGeneration(PrefStore& store, int generation) {
  for (int i = 0; i < keysPerType; ++i) {
    std::string suffix = std::to_string(i);
    store.SetInt("int_" + suffix, generation);
    store.SetFloat("float_" + suffix, generation + 0.5f);
    store.SetString("string_" + suffix, "generation " + std::to_string(generation));
  }
  if (generation % 2 == 1) {
    store.SetInt("odd", generation);
  } else {
    store.DeleteKey("odd");
  }
}

// Describes the first key that disagrees with "int_0"; empty when all agree.
std::string Inconsistency(const PrefStore& store) {
  int generation = store.GetInt("int_0");
  if (generation == 0) return store.Keys().empty() ? "" : "keys without a generation";
  for (int i = 0; i < keysPerType; ++i) {
    std::string suffix = std::to_string(i);
    if (store.GetInt("int_" + suffix, -1) != generation) return "int_" + suffix;
    if (store.GetFloat("float_" + suffix, -1) != generation + 0.5f) return "float_" + suffix;
    if (store.GetString("string_" + suffix) != "generation " + std::to_string(generation))
      return "string_" + suffix;
  }
  if (store.HasKey("odd") != (generation % 2 == 1)) return "odd";
  std::size_t expected = 3 * keysPerType + (generation % 2);
  return store.Keys().size() == expected ? "" : "unexpected key count";
}

// The child commits generation after generation until it is killed, telling
// the parent through `report` each generation that Commit() returned for.
[[noreturn]] void CommitForever(const std::filesystem::path& file, int report) {
  Log::SetEcho(false);
  PrefStore store;
  std::string error;
  if (!store.Open(file, error)) std::_Exit(2);
  for (int generation = store.GetInt("int_0") + 1;; ++generation) {
    WriteGeneration(store, generation);
    if (!store.Commit()) std::_Exit(3);
    testing::ReportCommitted(report, generation);
  }
}

TEST(PrefStoreCrash, KilledWritersNeverLeaveAHalfWrittenStore) {
  Log::SetEcho(false);
  testing::TempFolder temp;
  const std::filesystem::path file = temp / "prefs.sqlite";
  const unsigned seed = std::random_device{}();
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delayMicroseconds(0, 15000);
  SCOPED_TRACE("seed " + std::to_string(seed));

  int committed = 0;
  constexpr int rounds = 30;
  for (int round = 0; round < rounds; ++round) {
    const std::optional<int> reported = testing::KillWriterAfter(
        std::chrono::microseconds(delayMicroseconds(random)), committed, [&](int report) { CommitForever(file, report); });
    ASSERT_TRUE(reported) << "round " << round;
    PrefStore store;
    std::string error;
    ASSERT_TRUE(store.Open(file, error)) << "round " << round << ": " << error;
    ASSERT_EQ(Inconsistency(store), "") << "round " << round;
    int generation = store.GetInt("int_0");
    ASSERT_GE(generation, *reported) << "a commit that returned was lost in round " << round;
    ASSERT_LE(generation, *reported + 1) << "round " << round;
    committed = generation;
  }
  EXPECT_GT(committed, 0) << "no writer got to commit at all";
}

}  // namespace
}  // namespace qv
