/*
 * Carries out the `replay LEVEL` console command: it checks the argument, loads the level's best
 * run for the present course fingerprint, has the engine's ReplayPlayer play it through and prints
 * the outcome beside the recorded figures. A wrong argument count or a missing run raises
 * ConsoleError before anything is played. The registered handler holds the console by reference,
 * so that console must outlive the command.
 */
#include "game/core/replay_commands.h"

#include <cstdio>

#include "engine/console/console.h"
#include "engine/core/engine.h"
#include "engine/time/time.h"
#include "game/core/best_runs.h"
#include "game/core/pref_keys.h"
#include "game/core/replay_player.h"
#include "game/scenes/game_scenes.h"

namespace qv {
namespace {

std::string Metres(float metres) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", metres);
  return text;
}

void Replay(Console& console, const Console::Arguments& args) {
  if (args.size() != 1) throw ConsoleError("usage: replay LEVEL");
  const int level = static_cast<int>(ParseWhole(args[0], "LEVEL", 1, pref::levelCount));
  std::optional<RunRecord> best = BestRuns::Load(level, CourseFingerprint(level));
  if (!best) throw ConsoleError("level " + std::to_string(level) + " has no best run of its present course to replay");
  // PlayThrough takes the run by value and `best` is moved into it, so the recorded figures
  // printed below have to come from this copy.
  const RunRecord recorded = *best;
  const ReplayPlayer::Outcome outcome = ReplayPlayer::For(console.engine()).PlayThrough(std::move(*best));
  std::ostream& out = console.out();
  out << "replay.level = " << level << "\n";
  out << "replay.ending = " << ReplayPlayer::EndingName(outcome.ending) << "\n";
  out << "replay.time = " << FormatRunTime(outcome.timedSteps) << "\n";
  out << "replay.seconds = " << outcome.seconds << "\n";
  out << "replay.stars = " << outcome.stars << "\n";
  out << "replay.recordedTime = " << FormatRunTime(recorded.timedSteps) << "\n";
  out << "replay.recordedStars = " << recorded.stars << "\n";
  out << "replay.matches = " << (outcome.Matches(recorded) ? "true" : "false") << "\n";
  // PhysicsStep sets the step and the distance just for a departure; with another ending both
  // would still be at their zero defaults.
  if (outcome.ending == ReplayPlayer::Ending::Departed) {
    out << "replay.departedAt = " << FormatRunTime(outcome.departedAtStep) << "\n";
    out << "replay.departure = " << Metres(outcome.departure) << "\n";
  }
  if (!outcome.why.empty()) out << "replay.why = \"" << outcome.why << "\"\n";
}

}  // namespace

void RegisterReplayCommands(Console& console) {
  console.Register("replay",
                   {{"replay LEVEL",
                     "plays the level's stored best run again headless: `replay.ending`, `replay.time`, "
                     "`replay.stars`, and whether they match the run's own (`replay.matches`)"}},
                   [&console](const Console::Arguments& args) { Replay(console, args); });
}

}  // namespace qv
