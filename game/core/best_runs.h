#pragma once
// The best run of each level, in a table of its own in the preference
// store's file ("best_runs": the level, its time in timed physics steps, its
// stars, the level timer's seconds, the course it was run on, and the
// recorded run's steering and path). Written when a finish beats it, staged
// with the finish's booking so that both reach the file in one commit.

#include <cstdint>
#include <optional>

#include "engine/platform/record_table.h"
#include "game/core/run_record.h"

namespace qv {

struct BestRunSummary {
  int timedSteps = 0;
  int stars = 0;
  int seconds = 0;
  std::uint64_t course = 0;
};

class BestRuns {
 public:
  static const RecordTableLayout& Layout();

  // The level's best run as stored, of whatever course; none without one.
  static std::optional<BestRunSummary> Summary(int level);
  // The best run's time and stars if it was run on `course`.
  static std::optional<BestRunSummary> SummaryOn(int level, std::uint64_t course);
  // The whole best run of `course`; a damaged one is reported and left
  // out, until a new best replaces it.
  static std::optional<RunRecord> Load(int level, std::uint64_t course);
  // A shorter time, or more stars in the same time, beats the best; any
  // finish beats no best, or the best of a course since changed.
  static bool Beats(const RunRecord& run, const std::optional<BestRunSummary>& best);
  // Stages `run` as its level's best; it reaches the file with the store's
  // next commit, together with whatever else was written meanwhile.
  static void Save(const RunRecord& run);
};

}  // namespace qv
