#pragma once
// The games service as the game sees it: one sign-in per run, a leaderboard
// per level for levels 1 to 20, the level time posted to the current level's
// board and that board shown on request. A plain object, created the first
// time it is used and living as long as the run (the engine) does.

#include <array>
#include <cstdint>
#include <string>

namespace qv {

class GamesClient;

class GS_SocialManager {
 public:
  static constexpr int leaderboardCount = 20;
  // The leaderboard identifiers at the games service, by level number - 1.
  static const std::array<std::string, leaderboardCount> leaderboards;

  // The instance of the running engine, made on first use.
  static GS_SocialManager& Instance();

  // Selects the current level's leaderboard; on the start of every level.
  void Initialize();
  // Starts the sign-in, at most once per run.
  void Authenticate();
  bool Authenticated() const;
  // Reports `score` (milliseconds) to the selected leaderboard when signed
  // in. Levels above 20 have no leaderboard: their times are not posted.
  void PostToLeaderboard(std::int64_t score);
  // The selected level has a leaderboard of its own.
  bool HasLeaderboard() const;
  void ShowLeaderboardUI();

  int currentLevel = 0;
  std::string leaderboardID;
  bool Authenticating = false;
  // The last score reported in this run, -1 before any; the leaderboard
  // screen ranks it.
  std::int64_t lastPostedScore = -1;

  explicit GS_SocialManager(GamesClient& client);

 private:
  GamesClient& client_;
};

}  // namespace qv
