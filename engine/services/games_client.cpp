#include "engine/services/games_client.h"

#include <sqlite3.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/platform/platform.h"

namespace qv {

GamesClient::GamesClient(std::filesystem::path storeFile) : storeFile_(std::move(storeFile)) {
  if (!storeFile_.empty() && !OpenStore(storeFile_)) {
    Log::Warning("games service: cannot open " + storeFile_.string() + ", keeping scores in memory");
  }
}

GamesClient::~GamesClient() {
  if (db_) sqlite3_close(db_);
}

GamesClient& GamesClient::For(Engine& engine) {
  if (GamesClient* client = engine.GetSystem<GamesClient>()) return *client;
  std::filesystem::path file;
  if (const PlatformSystem* platform = engine.GetSystem<PlatformSystem>(); platform && !platform->dataFolder().empty()) {
    file = platform->dataFolder() / storeFileName;
  }
  return engine.AddSystem<GamesClient>(std::move(file));
}

bool GamesClient::OpenStore(const std::filesystem::path& file) {
  if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    return false;
  }
  const char* schema = "CREATE TABLE IF NOT EXISTS scores (leaderboard TEXT NOT NULL, score INTEGER NOT NULL)";
  if (sqlite3_exec(db_, schema, nullptr, nullptr, nullptr) != SQLITE_OK) {
    sqlite3_close(db_);
    db_ = nullptr;
    return false;
  }
  return true;
}

void GamesClient::Initialize(bool /*savedGames*/) { initialized_ = true; }

void GamesClient::Authenticate(Done done) {
  pendingSignIns_.push_back(std::move(done));
  signInDueNextFrame_ = false;
}

// A sign-in asked for in one frame answers at the end of the next.
void GamesClient::EndFrame() {
  if (pendingSignIns_.empty()) return;
  if (!signInDueNextFrame_) {
    signInDueNextFrame_ = true;
    return;
  }
  authenticated_ = initialized_ && signInAllowed;
  if (debugLog_) Log::Info(authenticated_ ? "games service: local player signed in" : "games service: sign-in failed");
  std::vector<Done> answered = std::move(pendingSignIns_);
  pendingSignIns_.clear();
  signInDueNextFrame_ = false;
  for (Done& done : answered) {
    if (done) done(authenticated_);
  }
}

void GamesClient::ReportScore(std::int64_t score, std::string_view leaderboard, Done done) {
  const bool stored = authenticated_ && !leaderboard.empty() && StoreScore(score, leaderboard);
  if (done) done(stored);
}

bool GamesClient::StoreScore(std::int64_t score, std::string_view leaderboard) {
  if (!db_) {
    memoryScores_.emplace_back(leaderboard, score);
    return true;
  }
  sqlite3_stmt* insert = nullptr;
  if (sqlite3_prepare_v2(db_, "INSERT INTO scores VALUES (?, ?)", -1, &insert, nullptr) != SQLITE_OK) return false;
  sqlite3_bind_text(insert, 1, leaderboard.data(), static_cast<int>(leaderboard.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int64(insert, 2, score);
  const bool done = sqlite3_step(insert) == SQLITE_DONE;
  sqlite3_finalize(insert);
  if (!done) Log::Warning("games service: cannot write " + storeFile_.string());
  return done;
}

std::vector<std::int64_t> GamesClient::Scores(std::string_view leaderboard) const {
  std::vector<std::int64_t> scores;
  if (!db_) {
    for (const auto& [board, score] : memoryScores_) {
      if (board == leaderboard) scores.push_back(score);
    }
    std::sort(scores.begin(), scores.end());
    return scores;
  }
  sqlite3_stmt* select = nullptr;
  const char* query = "SELECT score FROM scores WHERE leaderboard = ? ORDER BY score";
  if (sqlite3_prepare_v2(db_, query, -1, &select, nullptr) != SQLITE_OK) return scores;
  sqlite3_bind_text(select, 1, leaderboard.data(), static_cast<int>(leaderboard.size()), SQLITE_TRANSIENT);
  while (sqlite3_step(select) == SQLITE_ROW) scores.push_back(sqlite3_column_int64(select, 0));
  sqlite3_finalize(select);
  return scores;
}

void GamesClient::ShowLeaderboard(std::string_view leaderboard) { showRequest_ = leaderboard; }

std::string GamesClient::TakeShowRequest() { return std::exchange(showRequest_, {}); }

}  // namespace qv
