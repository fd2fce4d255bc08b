#include "engine/platform/pref_store.h"

#include <sqlite3.h>

#include <cctype>
#include <chrono>
#include <ctime>
#include <limits>
#include <memory>
#include <system_error>
#include <type_traits>

#include "engine/core/log.h"

namespace qv {
namespace {

// Stored in the file: never renumber. Each is the index of its type in
// PrefValue, which is what a commit writes.
constexpr int storedInt = 0;
constexpr int storedFloat = 1;
constexpr int storedString = 2;
static_assert(std::is_same_v<std::variant_alternative_t<storedInt, PrefValue>, int>);
static_assert(std::is_same_v<std::variant_alternative_t<storedFloat, PrefValue>, float>);
static_assert(std::is_same_v<std::variant_alternative_t<storedString, PrefValue>, std::string>);

constexpr int busyTimeoutMilliseconds = 250;

constexpr const char* createTable =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";
constexpr const char* selectAll = "SELECT key, type, value FROM prefs";
constexpr const char* upsertOne =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* deleteOne = "DELETE FROM prefs WHERE key = ?1";

enum class Outcome { Ready, Damaged, Unwritable };

Outcome Classify(int code) {
  int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ? Outcome::Damaged : Outcome::Unwritable;
}

// A prepared statement, finalized when it goes out of scope; null when the
// SQL could not be prepared (sqlite3_errmsg says why).
using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

Statement Prepare(sqlite3* database, const char* sql) {
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(database, sql, -1, &statement, nullptr);
  return Statement(statement, &sqlite3_finalize);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text == nullptr ? std::string() : std::string(text, sqlite3_column_bytes(statement, column));
}

std::string UtcStamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm parts{};
  gmtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
  return text;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix) {
  return std::filesystem::path(file.string() + suffix);
}

// Renames the damaged store (and its write-ahead log, which belongs to it) to
// a name no file has yet. The shared-memory index is rebuilt from the log, so
// it is dropped rather than kept.
bool MoveAside(const std::filesystem::path& file, std::filesystem::path& movedTo, std::string& problem) {
  std::string stamp = ".corrupt-" + UtcStamp();
  movedTo = WithSuffix(file, stamp);
  std::error_code code;
  for (int attempt = 2;
       std::filesystem::exists(movedTo, code) || std::filesystem::exists(WithSuffix(movedTo, "-wal"), code);
       ++attempt) {
    movedTo = WithSuffix(file, stamp + "-" + std::to_string(attempt));
  }
  std::filesystem::rename(file, movedTo, code);
  if (code) {
    problem = code.message();
    return false;
  }
  for (const char* sidecar : {"-wal", "-journal"}) {
    if (std::filesystem::exists(WithSuffix(file, sidecar), code)) {
      std::filesystem::rename(WithSuffix(file, sidecar), WithSuffix(movedTo, sidecar), code);
    }
  }
  std::filesystem::remove(WithSuffix(file, "-shm"), code);
  return true;
}

// quick_check lists every broken cell after a "*** in database main ***"
// line; the first finding is enough to say what is wrong.
std::string FirstFinding(std::string_view report) {
  constexpr std::size_t longest = 160;
  if (report.starts_with("***") && report.find('\n') != std::string_view::npos) {
    report.remove_prefix(report.find('\n') + 1);
  }
  report = report.substr(0, report.find('\n'));
  return report.size() > longest ? std::string(report.substr(0, longest)) + "..." : std::string(report);
}

// Reads the whole file once, touching nothing, so a damaged file is moved
// aside exactly as it was found.
Outcome Check(sqlite3* database, std::string& problem) {
  Statement check = Prepare(database, "PRAGMA quick_check");
  int code = check ? sqlite3_step(check.get()) : sqlite3_errcode(database);
  if (code != SQLITE_ROW) {
    problem = sqlite3_errmsg(database);
    return Classify(code);
  }
  std::string verdict = ColumnText(check.get(), 0);
  if (verdict == "ok") return Outcome::Ready;
  problem = FirstFinding(verdict);
  return Outcome::Damaged;
}

// The write-ahead log lets a commit land whole or not at all even if the
// process dies inside it, or the power goes.
Outcome PrepareForWriting(sqlite3* database, std::string& problem) {
  if (sqlite3_db_readonly(database, "main") == 1) {
    problem = "the file is read-only";
    return Outcome::Unwritable;
  }
  // With a write-ahead log, NORMAL never tears a commit and keeps every commit
  // a killed process made; only a power cut may lose the latest few frames.
  for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", createTable}) {
    int code = sqlite3_exec(database, sql, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
      problem = sqlite3_errmsg(database);
      return Classify(code);
    }
  }
  return Outcome::Ready;
}

bool HasPrefsTable(sqlite3* database) {
  Statement find = Prepare(database, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'");
  return find && sqlite3_step(find.get()) == SQLITE_ROW;
}

// SQLite URIs need their own escaping of the path.
std::string FileUri(const std::filesystem::path& file) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char c : std::filesystem::absolute(file).string()) {
    bool plain = std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += hex[c >> 4];
      uri += hex[c & 15];
    }
  }
  return uri + "?immutable=1";
}

// Reads every row into `values`. A row that does not hold what its type says
// is skipped with a warning: the rest of the store is still good.
Outcome LoadValues(sqlite3* database, const std::filesystem::path& file, PrefValueMap& values,
                   std::string& problem) {
  if (!HasPrefsTable(database)) return Outcome::Ready;  // a new store
  Statement select = Prepare(database, selectAll);
  if (!select) {
    // The file is a database, but not one of ours.
    problem = std::string("not a preference store: ") + sqlite3_errmsg(database);
    return Outcome::Damaged;
  }
  int code;
  while ((code = sqlite3_step(select.get())) == SQLITE_ROW) {
    std::string key = ColumnText(select.get(), 0);
    int type = sqlite3_column_int(select.get(), 1);
    int stored = sqlite3_column_type(select.get(), 2);
    sqlite3_int64 whole = sqlite3_column_int64(select.get(), 2);
    if (type == storedInt && stored == SQLITE_INTEGER && whole >= std::numeric_limits<int>::min() &&
        whole <= std::numeric_limits<int>::max()) {
      values.insert_or_assign(key, static_cast<int>(whole));
    } else if (type == storedFloat && (stored == SQLITE_FLOAT || stored == SQLITE_INTEGER)) {
      values.insert_or_assign(key, static_cast<float>(sqlite3_column_double(select.get(), 2)));
    } else if (type == storedFloat && stored == SQLITE_NULL) {
      values.insert_or_assign(key, std::numeric_limits<float>::quiet_NaN());  // how SQLite keeps NaN
    } else if (type == storedString && stored == SQLITE_TEXT) {
      values.insert_or_assign(key, ColumnText(select.get(), 2));
    } else {
      Log::Warning("preference store " + file.string() + ": key \"" + key +
                   "\" holds a value that does not match its type; ignored");
    }
  }
  if (code != SQLITE_DONE) {
    problem = sqlite3_errmsg(database);
    values.clear();
    return Classify(code);
  }
  return Outcome::Ready;
}

// Opens `file` for reading and writing and loads it. `database` is set only
// when the outcome is Ready.
Outcome Connect(const std::filesystem::path& file, PrefValueMap& values, sqlite3*& database,
                std::string& problem) {
  sqlite3* opened = nullptr;
  int code = sqlite3_open_v2(file.c_str(), &opened, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Outcome outcome;
  if (code != SQLITE_OK) {
    problem = opened ? sqlite3_errmsg(opened) : "out of memory";
    outcome = Classify(code);
  } else {
    sqlite3_extended_result_codes(opened, 1);
    sqlite3_busy_timeout(opened, busyTimeoutMilliseconds);
    outcome = Check(opened, problem);
  }
  if (outcome == Outcome::Ready) outcome = LoadValues(opened, file, values, problem);
  if (outcome == Outcome::Ready) outcome = PrepareForWriting(opened, problem);
  if (outcome == Outcome::Ready) {
    database = opened;
  } else {
    values.clear();
    sqlite3_close_v2(opened);
  }
  return outcome;
}

// When the store cannot be written, the player's settings may still be
// readable. Reading without locks needs no file beside it, but sees only what
// reached the main file, not commits still in the write-ahead log.
void ReadWithoutWriting(const std::filesystem::path& file, PrefValueMap& values) {
  std::error_code code;
  if (!std::filesystem::is_regular_file(file, code)) return;
  sqlite3* database = nullptr;
  std::string uri = FileUri(file);
  if (sqlite3_open_v2(uri.c_str(), &database, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
    std::string problem;
    if (LoadValues(database, file, values, problem) != Outcome::Ready) {
      Log::Warning("preference store " + file.string() + " cannot be read either (" + problem + ")");
    }
  }
  sqlite3_close_v2(database);
}

}  // namespace

PrefStore::~PrefStore() { Close(); }

// ---- Values ----------------------------------------------------------------

const PrefValue* PrefStore::Find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

int PrefStore::GetInt(std::string_view key, int fallback) const {
  const PrefValue* value = Find(key);
  const int* held = value ? std::get_if<int>(value) : nullptr;
  return held ? *held : fallback;
}

float PrefStore::GetFloat(std::string_view key, float fallback) const {
  const PrefValue* value = Find(key);
  const float* held = value ? std::get_if<float>(value) : nullptr;
  return held ? *held : fallback;
}

std::string PrefStore::GetString(std::string_view key, std::string_view fallback) const {
  const PrefValue* value = Find(key);
  const std::string* held = value ? std::get_if<std::string>(value) : nullptr;
  return held ? *held : std::string(fallback);
}

std::optional<PrefType> PrefStore::TypeOf(std::string_view key) const {
  const PrefValue* value = Find(key);
  if (value == nullptr) return std::nullopt;
  return static_cast<PrefType>(value->index());
}

bool PrefStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

std::vector<std::string> PrefStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(values_.size());
  for (const auto& entry : values_) keys.push_back(entry.first);
  return keys;
}

void PrefStore::Set(std::string_view key, PrefValue value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), value);
  } else if (it->second == value) {
    return;  // unchanged: a setting written back each start costs no disk write
  } else {
    it->second = value;
  }
  auto staged = staged_.find(key);
  if (staged == staged_.end()) {
    staged_.emplace(std::string(key), std::move(value));
  } else {
    staged->second = std::move(value);
  }
}

void PrefStore::SetInt(std::string_view key, int value) { Set(key, value); }
void PrefStore::SetFloat(std::string_view key, float value) { Set(key, value); }
void PrefStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void PrefStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  auto staged = staged_.find(key);
  if (staged == staged_.end()) {
    staged_.emplace(std::string(key), std::nullopt);
  } else {
    staged->second.reset();
  }
}

void PrefStore::DeleteAll() {
  values_.clear();
  staged_.clear();
  deleteAllStaged_ = true;
}

// ---- The file --------------------------------------------------------------

bool PrefStore::Open(const std::filesystem::path& file, std::string& error) {
  OpenInMemory();
  file_ = file;
  std::string problem;
  Outcome outcome = Connect(file, values_, database_, problem);
  if (outcome == Outcome::Ready) return true;

  if (outcome == Outcome::Damaged) {
    std::filesystem::path movedTo;
    std::string moveProblem;
    if (!MoveAside(file, movedTo, moveProblem)) {
      error = "preference store " + file.string() + " is damaged (" + problem +
              ") and cannot be moved aside (" + moveProblem + "); settings will not be saved this run";
    } else {
      error = "preference store " + file.string() + " is damaged (" + problem + "); moved it to " +
              movedTo.string() + " and started an empty store";
      std::string retryProblem;
      if (Connect(file, values_, database_, retryProblem) != Outcome::Ready) {
        error +=
            ", which cannot be written either (" + retryProblem + "); settings will not be saved this run";
      }
    }
  } else {
    error = "cannot write preference store " + file.string() + " (" + problem +
            "); settings will not be saved this run";
    ReadWithoutWriting(file, values_);
  }
  Log::Error(error);
  return false;
}

void PrefStore::OpenInMemory() {
  Close();
  values_.clear();
  staged_.clear();
  deleteAllStaged_ = false;
  lastCommitFailed_ = false;
  file_.clear();
}

void PrefStore::Close() {
  if (database_ == nullptr) return;
  Commit();
  sqlite3_finalize(upsert_);
  sqlite3_finalize(remove_);
  upsert_ = remove_ = nullptr;
  sqlite3_close_v2(database_);
  database_ = nullptr;
}

bool PrefStore::Commit() {
  if (!HasStagedChanges()) return true;
  std::string problem;
  if (database_ != nullptr && !WriteStaged(problem)) {
    if (!lastCommitFailed_) {
      Log::Error("cannot save preference store " + file_.string() + " (" + problem + "); will retry");
    }
    lastCommitFailed_ = true;
    return false;
  }
  if (lastCommitFailed_) Log::Info("preference store " + file_.string() + " saved again");
  lastCommitFailed_ = false;
  staged_.clear();
  deleteAllStaged_ = false;
  return true;
}

bool PrefStore::PrepareWrites(std::string& problem) {
  if (upsert_ != nullptr) return true;
  if (sqlite3_prepare_v2(database_, upsertOne, -1, &upsert_, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(database_, deleteOne, -1, &remove_, nullptr) != SQLITE_OK) {
    problem = sqlite3_errmsg(database_);
    sqlite3_finalize(upsert_);
    sqlite3_finalize(remove_);
    upsert_ = remove_ = nullptr;
    return false;
  }
  return true;
}

namespace {

int BindValue(sqlite3_stmt* statement, const PrefValue& value) {
  int type = static_cast<int>(value.index());
  int code = sqlite3_bind_int(statement, 2, type);
  if (code != SQLITE_OK) return code;
  if (const int* whole = std::get_if<int>(&value)) return sqlite3_bind_int(statement, 3, *whole);
  if (const float* real = std::get_if<float>(&value)) return sqlite3_bind_double(statement, 3, *real);
  const std::string& text = std::get<std::string>(value);
  return sqlite3_bind_text(statement, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

int Run(sqlite3_stmt* statement) {
  int code = sqlite3_step(statement);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return code == SQLITE_DONE ? SQLITE_OK : code;
}

}  // namespace

bool PrefStore::WriteStaged(std::string& problem) {
  if (!PrepareWrites(problem)) return false;
  int code = sqlite3_exec(database_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (code == SQLITE_OK && deleteAllStaged_) {
    code = sqlite3_exec(database_, "DELETE FROM prefs", nullptr, nullptr, nullptr);
  }
  for (auto it = staged_.begin(); code == SQLITE_OK && it != staged_.end(); ++it) {
    const auto& [key, value] = *it;
    sqlite3_stmt* statement = value ? upsert_ : remove_;
    code = sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (code == SQLITE_OK && value) code = BindValue(statement, *value);
    if (code == SQLITE_OK) code = Run(statement);
  }
  if (code == SQLITE_OK) code = sqlite3_exec(database_, "COMMIT", nullptr, nullptr, nullptr);
  if (code == SQLITE_OK) return true;
  problem = sqlite3_errmsg(database_);
  if (!sqlite3_get_autocommit(database_)) sqlite3_exec(database_, "ROLLBACK", nullptr, nullptr, nullptr);
  return false;
}

}  // namespace qv
