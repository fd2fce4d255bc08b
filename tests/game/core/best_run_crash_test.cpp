// A best run is written with the finish's booking in one commit, and a
// process killed at any moment leaves the old best run or the new one,
// whole, with the booking that went with it: never a mix.

#include <gtest/gtest.h>

#include <chrono>
#include <random>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/pref_system.h"
#include "game/core/best_runs.h"
#include "game/core/pref_keys.h"
#include "support/killed_writer.h"

namespace qv {
namespace {

constexpr int level = 7;
constexpr std::uint64_t course = 0xC0FFEE;

// A best run whose every part says which generation wrote it: its time,
// stars and seconds, its frames, and its ball's path, a few seconds long.
RunRecord Generation(int generation) {
  RunRecord run;
  run.level = level;
  run.course = course;
  run.timedSteps = 100000 - generation;
  run.stars = generation % 13;
  run.seconds = generation;
  run.accumulator = 0.01;
  const int steps = 150 + generation % 50;
  run.frames.assign(static_cast<std::size_t>(steps * 6 / 5), 1.0 / 60.0);
  run.events = {{3, RunEvent::TapToStart}};
  for (int i = 0; i < steps; ++i) {
    RunStep step;
    step.steering.steered = true;
    step.steering.h = 0.001f * static_cast<float>(generation + i);
    step.steering.v = 0.32f;
    step.steering.cameraX = static_cast<float>(generation);
    step.position = {static_cast<float>(generation), 0.15f, static_cast<float>(i) * 0.1f};
    step.timed = true;
    run.steps.push_back(step);
  }
  return run;
}

// Why the stored best run and booking are not one generation's; empty when they are.
std::string Mixed() {
  const std::optional<BestRunSummary> summary = BestRuns::SummaryOn(level, course);
  const float coins = pref::coins.Get();
  if (!summary) return coins == 0 ? "" : "coins booked without their best run";
  const int generation = summary->seconds;
  if (summary->timedSteps != 100000 - generation || summary->stars != generation % 13) return "the summary is mixed";
  if (coins != static_cast<float>(generation)) return "the coins are of another generation than the best run";
  const std::optional<RunRecord> run = BestRuns::Load(level, course);
  if (!run) return "the best run does not decode";
  const RunRecord expected = Generation(generation);
  if (run->steps.size() != expected.steps.size() || run->frames.size() != expected.frames.size()) {
    return "the steering or the path is of another generation";
  }
  for (std::size_t i = 0; i < run->steps.size(); ++i) {
    if (run->steps[i].steering.h != expected.steps[i].steering.h ||
        std::abs(run->steps[i].position.x - expected.steps[i].position.x) > 0.001f) {
      return "step " + std::to_string(i) + " is of another generation";
    }
  }
  return "";
}

// Books generation after generation, as a finish does (coins, progress, the
// best run, all staged in one frame and committed at its end), until killed;
// each committed generation goes down the pipe.
[[noreturn]] void BookForever(const std::filesystem::path& folder, int report) {
  Log::SetEcho(false);
  Engine engine;
  std::string error;
  PrefSystem& prefs = engine.AddSystem<PrefSystem>();
  if (!prefs.OpenInFolder(folder, error)) std::_Exit(2);
  const std::optional<BestRunSummary> best = BestRuns::Summary(level);
  for (int generation = best ? best->seconds + 1 : 1;; ++generation) {
    pref::coins.Set(static_cast<float>(generation));
    Prefs::SetInt(pref::LevelProgressKey(level), 2 + generation % 3);
    BestRuns::Save(Generation(generation));
    if (!prefs.store().Commit()) std::_Exit(3);
    testing::ReportCommitted(report, generation);
  }
}

TEST(BestRunCrash, AKillDuringTheWriteLeavesTheOldBestRunOrTheNewOneWholeWithItsBooking) {
  Log::SetEcho(false);
  std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-best-run-XXXXXX").string();
  const std::filesystem::path folder = mkdtemp(pattern.data());
  const unsigned seed = std::random_device{}();
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delayMicroseconds(0, 40000);
  SCOPED_TRACE("seed " + std::to_string(seed));

  int committed = 0;
  constexpr int rounds = 25;
  for (int round = 0; round < rounds; ++round) {
    const std::optional<int> reported = testing::KillWriterAfter(
        std::chrono::microseconds(delayMicroseconds(random)), committed, [&](int report) { BookForever(folder, report); });
    ASSERT_TRUE(reported) << "round " << round;
    Engine engine;
    std::string error;
    ASSERT_TRUE(engine.AddSystem<PrefSystem>().OpenInFolder(folder, error)) << "round " << round << ": " << error;
    ASSERT_EQ(Mixed(), "") << "round " << round;
    const std::optional<BestRunSummary> best = BestRuns::Summary(level);
    const int generation = best ? best->seconds : 0;
    ASSERT_GE(generation, *reported) << "a commit that returned was lost in round " << round;
    ASSERT_LE(generation, *reported + 1) << "round " << round;
    committed = generation;
  }
  EXPECT_GT(committed, 0) << "no writer got to commit at all";
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

}  // namespace
}  // namespace qv
