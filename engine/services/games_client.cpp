/*
 * Holds leaderboard scores in a list in memory and writes new ones through to an SQLite file when
 * one is open. The constructor fills the list from the file through ScoreContents; later reads use
 * the list alone, so the database is then only written. ReportScore accepts nothing until a
 * sign-in has succeeded: Authenticate queues a request, one EndFrame arms the answer and the
 * following one gives it, and Initialize must have run by then.
 */
#include "engine/services/games_client.h"

#include <sqlite3.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/platform/store_file.h"

namespace qv {

namespace {

// The table has no key, so equal scores on one board stay separate rows. StoreScore inserts by
// position and relies on this column order.
constexpr StoreKind leaderboardKind{
    "leaderboard store", "scores",
    "CREATE TABLE IF NOT EXISTS scores (leaderboard TEXT NOT NULL, score INTEGER NOT NULL)"};

// Reads every score into the client's list; a row whose score is not a whole
// number is skipped with a warning.
class ScoreContents : public StoreContents {
 public:
  // Keeps references only, so the path and the list must outlive this object.
  ScoreContents(const std::filesystem::path& file, std::vector<std::pair<std::string, std::int64_t>>& scores)
      : file_(file), scores_(scores) {}

  void Clear() override { scores_.clear(); }

  StoreOutcome Read(sqlite3* database, std::string& problem) override {
    scores_.clear();
    if (!StoreHasTable(database, "scores")) return StoreOutcome::Ready;  // a new store
    sqlite3_stmt* select = nullptr;
    // Fails, for example, when a scores table exists but lacks one of these columns.
    if (sqlite3_prepare_v2(database, "SELECT leaderboard, score FROM scores", -1, &select, nullptr) != SQLITE_OK) {
      problem = std::string("not a leaderboard store: ") + sqlite3_errmsg(database);
      sqlite3_finalize(select);
      return StoreOutcome::Damaged;
    }
    int code;
    std::size_t skipped = 0;
    while ((code = sqlite3_step(select)) == SQLITE_ROW) {
      // SQLite types each value, not the column: an INTEGER column can still hold 2.5 or text.
      if (sqlite3_column_type(select, 1) != SQLITE_INTEGER) {
        ++skipped;
        continue;
      }
      scores_.emplace_back(StoreColumnText(select, 0), sqlite3_column_int64(select, 1));
    }
    sqlite3_finalize(select);
    // The loop stops on any code but SQLITE_ROW, and only SQLITE_DONE means every row was read.
    // After an error the rows read so far are dropped, so a partial list is never kept.
    if (code != SQLITE_DONE) {
      problem = sqlite3_errmsg(database);
      scores_.clear();
      return ClassifyStoreError(code);
    }
    if (skipped > 0) {
      Log::Warning("leaderboard store " + file_.string() + ": " + std::to_string(skipped) +
                   " scores that are not whole numbers ignored");
    }
    return StoreOutcome::Ready;
  }

 private:
  const std::filesystem::path& file_;
  std::vector<std::pair<std::string, std::int64_t>>& scores_;
};

}  // namespace

GamesClient::GamesClient(std::filesystem::path storeFile) : storeFile_(std::move(storeFile)) {
  if (storeFile_.empty()) return;
  ScoreContents contents(storeFile_, scores_);
  std::string error;
  db_ = OpenStoreFile(storeFile_, leaderboardKind, contents, error);
}

GamesClient::~GamesClient() {
  // The statement goes before its connection; finalizing a null one does nothing.
  sqlite3_finalize(insert_);
  if (db_) sqlite3_close_v2(db_);
}

// The path is chosen only when the client is created; later calls return that client even if the
// platform's saving state has changed.
GamesClient& GamesClient::For(Engine& engine) {
  if (GamesClient* client = engine.GetSystem<GamesClient>()) return *client;
  std::filesystem::path file;
  if (const PlatformSystem* platform = engine.GetSystem<PlatformSystem>(); platform && platform->saving()) {
    file = platform->dataFolder() / storeFileName;
  }
  return engine.AddSystem<GamesClient>(std::move(file));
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
  // Judged when answering, not when asked, so a change to signInAllowed in between counts. A
  // failed attempt also signs out a player who was signed in.
  authenticated_ = initialized_ && signInAllowed;
  if (debugLog_) Log::Info(authenticated_ ? "games service: local player signed in" : "games service: sign-in failed");
  // The queue is emptied before any callback runs, because a callback may call Authenticate and
  // grow the vector; such a request waits for later frames.
  std::vector<Done> answered = std::move(pendingSignIns_);
  pendingSignIns_.clear();
  signInDueNextFrame_ = false;
  for (Done& done : answered) {
    if (done) done(authenticated_);
  }
}

void GamesClient::ReportScore(std::int64_t score, std::string_view leaderboard, Done done) {
  const bool stored = authenticated_ && !leaderboard.empty();
  if (stored) StoreScore(score, leaderboard);
  // True means the score was accepted into the list, even if writing the file failed.
  if (done) done(stored);
}

// The score is kept for this run whatever happens to the file; a file that
// cannot be written is said once, until a write works again.
void GamesClient::StoreScore(std::int64_t score, std::string_view leaderboard) {
  scores_.emplace_back(leaderboard, score);
  if (!db_) return;
  // Prepared at the first score and then reused; if preparing fails, the next score tries again.
  if (!insert_ && sqlite3_prepare_v2(db_, "INSERT INTO scores VALUES (?, ?)", -1, &insert_, nullptr) != SQLITE_OK) {
    sqlite3_finalize(insert_);
    insert_ = nullptr;
  }
  bool written = insert_ != nullptr;
  if (written) {
    // A string_view need not end in a zero, so the length is passed.
    sqlite3_bind_text(insert_, 1, leaderboard.data(), static_cast<int>(leaderboard.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(insert_, 2, score);
    written = sqlite3_step(insert_) == SQLITE_DONE;
    // A stepped statement must be reset before it can be bound again.
    sqlite3_reset(insert_);
    sqlite3_clear_bindings(insert_);
  }
  if (!written && !writeFailureReported_) {
    Log::Error("cannot save leaderboard store " + storeFile_.string() + " (" + sqlite3_errmsg(db_) +
               "); the score is kept for this run only");
  }
  writeFailureReported_ = !written;
}

std::vector<std::int64_t> GamesClient::Scores(std::string_view leaderboard) const {
  std::vector<std::int64_t> scores;
  for (const auto& [board, score] : scores_) {
    if (board == leaderboard) scores.push_back(score);
  }
  std::sort(scores.begin(), scores.end());
  return scores;
}

void GamesClient::ShowLeaderboard(std::string_view leaderboard) { showRequest_ = leaderboard; }

// Leaves the request empty, so a second call returns an empty string until another board is asked
// for.
std::string GamesClient::TakeShowRequest() { return std::exchange(showRequest_, {}); }

}  // namespace qv
