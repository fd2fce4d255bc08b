#pragma once
// The local games-service client: a local player signs in (the result comes
// one frame later, as a real service's would), scores are kept per
// leaderboard in an SQLite file in the data folder (a damaged one is set
// aside and a new one started, see store_file.h), and a request to show a
// leaderboard is recorded for the game's own leaderboard screen. One per
// engine, as a system; For() installs it on first use.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"

struct sqlite3;
struct sqlite3_stmt;

namespace qv {

class GamesClient : public EngineSystem {
 public:
  using Done = std::function<void(bool success)>;
  static constexpr const char* storeFileName = "leaderboards.db";

  // An empty path keeps the scores in memory only; so does a file that
  // cannot be written, after reading what it holds.
  explicit GamesClient(std::filesystem::path storeFile = {});
  ~GamesClient() override;
  GamesClient(const GamesClient&) = delete;
  GamesClient& operator=(const GamesClient&) = delete;

  // The engine's client, with its store in the data folder when the engine
  // has a platform system that saves there, in memory otherwise.
  static GamesClient& For(Engine& engine);

  void SetDebugLog(bool on) { debugLog_ = on; }
  bool debugLog() const { return debugLog_; }
  // Makes this client the platform's social service.
  void Activate() { active_ = true; }
  bool active() const { return active_; }
  // Builds the client configuration and initialises the client with it.
  void Initialize(bool savedGames);
  bool initialized() const { return initialized_; }

  // Signs the local player in; `done` runs at the end of the next frame.
  // Fails when the client is not initialised or `signInAllowed` is false.
  void Authenticate(Done done);
  bool IsAuthenticated() const { return authenticated_; }
  bool signInAllowed = true;

  // Keeps `score` on `leaderboard`; `done` runs at once with the outcome.
  // Refused only when nobody is signed in or no board is named.
  void ReportScore(std::int64_t score, std::string_view leaderboard, Done done);
  // Best (lowest) first.
  std::vector<std::int64_t> Scores(std::string_view leaderboard) const;
  // True when scores reach the file.
  bool persistent() const { return db_ != nullptr; }

  // Asks for the leaderboard screen; the latest request until taken.
  void ShowLeaderboard(std::string_view leaderboard);
  std::string TakeShowRequest();

  void EndFrame() override;
  void CountHeld(Holdings& held) const override {
    held["games.pendingSignIns"] = pendingSignIns_.size();
    held["games.scores"] = scores_.size();
  }

 private:
  void StoreScore(std::int64_t score, std::string_view leaderboard);

  sqlite3* db_ = nullptr;
  sqlite3_stmt* insert_ = nullptr;
  bool writeFailureReported_ = false;
  std::filesystem::path storeFile_;
  bool debugLog_ = false;
  bool active_ = false;
  bool initialized_ = false;
  bool authenticated_ = false;
  std::vector<Done> pendingSignIns_;
  bool signInDueNextFrame_ = false;
  // Every score of the file and of this run.
  std::vector<std::pair<std::string, std::int64_t>> scores_;
  std::string showRequest_;
};

}  // namespace qv
