#pragma once
// The local analytics client: accepts custom events by name alone, appends
// each to a log file in the data folder and keeps the events since the
// console last asked (`print events`). One per engine, as a system; For()
// installs it on first use.

#include <deque>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"

namespace qv {

class AnalyticsClient : public EngineSystem {
 public:
  static constexpr const char* logFileName = "analytics.log";
  // Older events go once this many wait untaken, so a long run that never
  // asks does not grow without end.
  static constexpr std::size_t maximumRecent = 4096;

  // An empty path keeps the events in memory only.
  explicit AnalyticsClient(std::filesystem::path logFile = {}) : logFile_(std::move(logFile)) {}

  // The engine's client, installed on first use with its log in the data
  // folder when the engine has a platform system that saves there, in memory
  // otherwise.
  static AnalyticsClient& For(Engine& engine);

  // Sends one event. A log that cannot be written is reported once, naming
  // the file; the event is still counted as sent.
  void SendEvent(std::string_view name);

  // Event names since the last call, oldest first.
  std::vector<std::string> TakeRecent();
  // Whether events are kept for TakeRecent; a host without a console turns
  // it off. The log file is written either way.
  void SetKeepRecent(bool keep);
  std::size_t sentCount() const { return sent_; }
  const std::filesystem::path& logFile() const { return logFile_; }
  void CountHeld(Holdings& held) const override { held["analytics.recent"] = recent_.size(); }

 private:
  bool AppendToLog(std::string_view name);

  std::filesystem::path logFile_;
  std::deque<std::string> recent_;
  bool keepRecent_ = true;
  std::size_t sent_ = 0;
  bool logFailureReported_ = false;
};

}  // namespace qv
