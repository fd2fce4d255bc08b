/*
 * Keeps one record per level in the preference store and reads it back at two depths: the
 * summaries fetch only the numbers, while Load also decodes the recorded steering and path. A row
 * whose numbers make no sense is treated like a missing one. Save does not compare, so a caller
 * that wants to keep the better run has to ask Beats first.
 */
#include "game/core/best_runs.h"

#include "engine/core/log.h"
#include "engine/platform/pref_system.h"

namespace qv {
namespace {

// Positions in a row's vectors: the column names in Layout() and the values filled in by Save must
// keep this same order.
enum Number { steps, stars, seconds, course, numberCount };
enum Bytes { inputs, path, bytesCount };

// The table on the current store, added the first time it is asked for.
RecordTables* Table() {
  // Asked for on every call rather than cached; without a store the readers return nothing and
  // Save does nothing.
  PrefStore* store = Prefs::Store();
  if (!store) return nullptr;
  store->records().Add(BestRuns::Layout());
  return &store->records();
}

BestRunSummary FromNumbers(const std::vector<std::int64_t>& numbers) {
  BestRunSummary summary;
  summary.timedSteps = static_cast<int>(numbers[steps]);
  summary.stars = static_cast<int>(numbers[stars]);
  summary.seconds = static_cast<int>(numbers[seconds]);
  // Save casts the fingerprint to a signed number, so one with its top bit set is stored as
  // negative; casting back restores the same 64 bits.
  summary.course = static_cast<std::uint64_t>(numbers[course]);
  return summary;
}

bool Plausible(const BestRunSummary& summary) {
  // Zero stars or seconds can be a real result, zero steps cannot.
  return summary.timedSteps > 0 && summary.stars >= 0 && summary.seconds >= 0;
}

}  // namespace

const RecordTableLayout& BestRuns::Layout() {
  static const RecordTableLayout layout{"best_runs", "level", {"steps", "stars", "seconds", "course"}, {"inputs", "path"}};
  return layout;
}

std::optional<BestRunSummary> BestRuns::Summary(int level) {
  RecordTables* table = Table();
  if (!table) return std::nullopt;
  const std::optional<std::vector<std::int64_t>> numbers = table->GetNumbers(Layout().name, level);
  if (!numbers) return std::nullopt;
  const BestRunSummary summary = FromNumbers(*numbers);
  if (!Plausible(summary)) return std::nullopt;
  return summary;
}

std::optional<BestRunSummary> BestRuns::SummaryOn(int level, std::uint64_t courseFingerprint) {
  std::optional<BestRunSummary> summary = Summary(level);
  if (!summary || summary->course != courseFingerprint) return std::nullopt;
  return summary;
}

std::optional<RunRecord> BestRuns::Load(int level, std::uint64_t courseFingerprint) {
  RecordTables* table = Table();
  if (!table) return std::nullopt;
  const std::optional<Record> row = table->Get(Layout().name, level);
  if (!row) return std::nullopt;
  const BestRunSummary summary = FromNumbers(row->numbers);
  if (!Plausible(summary) || summary.course != courseFingerprint) return std::nullopt;
  RunRecord run;
  run.level = level;
  run.course = summary.course;
  run.timedSteps = summary.timedSteps;
  run.stars = summary.stars;
  run.seconds = summary.seconds;
  try {
    Decode({row->bytes[inputs], row->bytes[path]}, run);
  } catch (const RunRecordError& error) {
    const PrefStore* store = Prefs::Store();
    Log::Warning("best run of level " + std::to_string(level) + " in " + (store ? store->file().string() : "") +
                 ": " + error.what() + "; left out until a new best replaces it");
    // The row stays in the table, so a later Load of it fails and warns again.
    return std::nullopt;
  }
  return run;
}

bool BestRuns::Beats(const RunRecord& run, const std::optional<BestRunSummary>& best) {
  if (!best || best->course != run.course) return true;
  // 500 steps with 1 star beat 510 with 3; at 500 steps each, 2 stars beat 1, and a full tie keeps
  // the stored run.
  if (run.timedSteps != best->timedSteps) return run.timedSteps < best->timedSteps;
  return run.stars > best->stars;
}

void BestRuns::Save(const RunRecord& run) {
  RecordTables* table = Table();
  if (!table) return;
  EncodedRun encoded = Encode(run);
  Record row;
  row.numbers = {run.timedSteps, run.stars, run.seconds, static_cast<std::int64_t>(run.course)};
  row.bytes = {std::move(encoded.inputs), std::move(encoded.path)};
  table->Set(Layout().name, run.level, std::move(row));
}

}  // namespace qv
