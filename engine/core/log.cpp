/*
 * Writes log lines to standard error and holds them in one shared state until TakeRecent empties
 * it. Info, Warning and Error all funnel into Write, where the echo and keep switches act
 * independently. The level shows only as a prefix on the echoed text, so a kept line no longer
 * tells its severity.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace qv {
namespace {

struct LogState {
  std::vector<std::string> recent;
  bool echo = true;
  bool keep = true;
};

LogState& State() {
  static LogState state;
  return state;
}

// The console drains the list; a program that never asks must not grow it forever.
constexpr std::size_t maxKeptLines = 10000;

}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
  LogState& state = State();
  if (state.echo) {
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    // A string_view need not end in a null, so the length is passed as the precision.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
  }
  if (!state.keep) return;
  if (state.recent.size() >= maxKeptLines) {
    state.recent.erase(state.recent.begin());
  }
  state.recent.emplace_back(line);
}

void Log::Info(std::string_view line) { Write(LogLevel::Info, line); }
void Log::Warning(std::string_view line) { Write(LogLevel::Warning, line); }
void Log::Error(std::string_view line) { Write(LogLevel::Error, line); }

std::vector<std::string> Log::TakeRecent() {
  std::vector<std::string> lines;
  lines.swap(State().recent);
  return lines;
}

std::size_t Log::KeptCount() { return State().recent.size(); }

void Log::SetEcho(bool echo) { State().echo = echo; }

void Log::SetKeepRecent(bool keep) {
  State().keep = keep;
  if (!keep) State().recent = {};
}

}  // namespace qv
