/*
 * Counts each event, keeps its name in a bounded queue if wanted, and appends it with a time to
 * the log if a path is set. The three are independent: a failed log write affects neither the
 * count nor the queue.
 */
#include "engine/services/analytics_client.h"

#include <chrono>
#include <ctime>
#include <fstream>

#include "engine/core/log.h"
#include "engine/platform/platform.h"

namespace qv {

namespace {

// UTC, to the second: 2026-12-23T00:50:43Z.
std::string TimeStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  // The text takes 20 characters and a terminator, which fits the 32-byte buffer.
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

}  // namespace

AnalyticsClient& AnalyticsClient::For(Engine& engine) {
  if (AnalyticsClient* client = engine.GetSystem<AnalyticsClient>()) return *client;
  std::filesystem::path file;
  // The path is settled when the client is installed; a platform system added later does not
  // change it.
  if (const PlatformSystem* platform = engine.GetSystem<PlatformSystem>(); platform && platform->saving()) {
    file = platform->dataFolder() / logFileName;
  }
  return engine.AddSystem<AnalyticsClient>(std::move(file));
}

void AnalyticsClient::SendEvent(std::string_view name) {
  ++sent_;
  if (keepRecent_) {
    recent_.emplace_back(name);
    if (recent_.size() > maximumRecent) recent_.pop_front();
  }
  // Every event tries the log again, even after a failure; only the warning is held to one.
  if (!logFile_.empty() && !AppendToLog(name) && !logFailureReported_) {
    logFailureReported_ = true;
    Log::Warning("analytics: cannot append to " + logFile_.string() + "; events are kept in memory only");
  }
}

bool AnalyticsClient::AppendToLog(std::string_view name) {
  std::ofstream log(logFile_, std::ios::app);
  if (!log) return false;
  log << TimeStamp() << ' ' << name << '\n';
  // Flushing before the test brings out write errors, such as a full disk, that buffering would
  // hide.
  return static_cast<bool>(log.flush());
}

void AnalyticsClient::SetKeepRecent(bool keep) {
  keepRecent_ = keep;
  // Turning this off also discards the events still waiting to be taken.
  if (!keep) recent_ = {};
}

std::vector<std::string> AnalyticsClient::TakeRecent() {
  std::vector<std::string> taken(recent_.begin(), recent_.end());
  recent_.clear();
  return taken;
}

}  // namespace qv
