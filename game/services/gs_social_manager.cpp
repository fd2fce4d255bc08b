/*
 * Signs the player in to the games service and posts level times to the board of the level being
 * played. Initialize has to run at each level start, since it copies the level number and picks
 * the board that posting and showing then use. Posting while signed out starts the sign-in
 * instead. The object lives in an engine system, so every caller in a run shares the same state.
 */
#include "game/services/gs_social_manager.h"

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/services/games_client.h"
#include "game/core/game_manager.h"

namespace qv {

namespace {

// Holds the run's instance, so that it goes with its engine.
struct SocialManagerSlot : EngineSystem {
  // The manager keeps a reference to the client, so the client must outlive this slot.
  explicit SocialManagerSlot(GamesClient& client) : manager(client) {}
  GS_SocialManager manager;
};

}  // namespace

// Settings of the games-service account.
const std::array<std::string, GS_SocialManager::leaderboardCount> GS_SocialManager::leaderboards = {
    "quorvel_ep1_level_01", "quorvel_ep1_level_02", "quorvel_ep1_level_03", "quorvel_ep1_level_04",
    "quorvel_ep1_level_05", "quorvel_ep1_level_06", "quorvel_ep1_level_07", "quorvel_ep1_level_08",
    "quorvel_ep1_level_09", "quorvel_ep1_level_10", "quorvel_ep1_level_11", "quorvel_ep1_level_12",
    "quorvel_ep1_level_13", "quorvel_ep1_level_14", "quorvel_ep1_level_15", "quorvel_ep1_level_16",
    "quorvel_ep1_level_17", "quorvel_ep1_level_18", "quorvel_ep1_level_19", "quorvel_ep1_level_20"};

GS_SocialManager& GS_SocialManager::Instance() {
  Engine& engine = Engine::Current();
  if (auto* slot = engine.GetSystem<SocialManagerSlot>()) return slot->manager;
  // Reached only on the first call for this engine; later calls find the slot above.
  return engine.AddSystem<SocialManagerSlot>(GamesClient::For(engine)).manager;
}

GS_SocialManager::GS_SocialManager(GamesClient& client) : client_(client) {
  client_.SetDebugLog(true);
  client_.Activate();
}

void GS_SocialManager::Initialize() {
  const GameManager* game = GameManager::Instance();
  currentLevel = game ? game->currentLevel : 0;
  // Level 1 takes leaderboards[0] and level 20 takes leaderboards[19]. For another number
  // leaderboardID keeps its former value, which is why HasLeaderboard tests the level as well as
  // the name.
  if (currentLevel >= 1 && currentLevel <= leaderboardCount) leaderboardID = leaderboards[currentLevel - 1];
  Log::Info("Games Services Loading " + leaderboardID);
}

void GS_SocialManager::Authenticate() {
  // Nothing in this class clears Authenticating, so further calls end here whether or not the
  // sign-in has finished.
  if (Authenticated() || Authenticating) return;
  Authenticating = true;
  client_.SetDebugLog(true);
  client_.Initialize(/*savedGames=*/true);
  client_.Activate();
  client_.Authenticate(nullptr);
  Log::Info("Games Services Authenticate");
}

bool GS_SocialManager::Authenticated() const { return client_.IsAuthenticated(); }

void GS_SocialManager::PostToLeaderboard(std::int64_t score) {
  if (Authenticated()) {
    if (HasLeaderboard()) {
      client_.ReportScore(score, leaderboardID, nullptr);
      // Set once the score is handed to the client; no callback is passed, so it does not show
      // that the service accepted it.
      lastPostedScore = score;
    }
  } else {
    // This score is not kept for later: after the sign-in only a new call posts a time.
    Authenticate();
  }
  Log::Info("Post To Leaderboard " + leaderboardID + " " + std::to_string(score));
}

bool GS_SocialManager::HasLeaderboard() const {
  return currentLevel >= 1 && currentLevel <= leaderboardCount && !leaderboardID.empty();
}

void GS_SocialManager::ShowLeaderboardUI() {
  if (Authenticated()) client_.ShowLeaderboard(leaderboardID);
  Log::Info("Show Leaderboard " + leaderboardID);
}

}  // namespace qv
