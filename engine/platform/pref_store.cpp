/*
 * Keeps typed settings in a map in memory and saves them to an SQLite file. Reads are answered
 * from values_ alone. A change updates that map and is also staged by key, an empty optional
 * standing for a delete, until Commit writes everything staged in one transaction, together with
 * what records_ has waiting. During a scratch period changes touch only values_, and EndScratch
 * puts the saved map back. Closing commits before it releases the database.
 */
#include "engine/platform/pref_store.h"

#include <sqlite3.h>

#include <limits>
#include <type_traits>

#include "engine/core/log.h"
#include "engine/platform/store_file.h"

namespace qv {
namespace {

// Stored in the file: never renumber. Each is the index of its type in
// PrefValue, which is what a commit writes.
constexpr int storedInt = 0;
constexpr int storedFloat = 1;
constexpr int storedString = 2;
// Reordering PrefValue's alternatives fails to compile here, where it would otherwise make
// existing files read back as the wrong types.
static_assert(std::is_same_v<std::variant_alternative_t<storedInt, PrefValue>, int>);
static_assert(std::is_same_v<std::variant_alternative_t<storedFloat, PrefValue>, float>);
static_assert(std::is_same_v<std::variant_alternative_t<storedString, PrefValue>, std::string>);

// The value column has no declared type, so SQLite stores what is bound without converting it: the
// text "12" stays text. ReadRow's type checks depend on that.
constexpr const char* createTable =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";
constexpr const char* selectAll = "SELECT key, type, value FROM prefs";
constexpr const char* upsertOne =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* deleteOne = "DELETE FROM prefs WHERE key = ?1";

constexpr StoreKind prefsKind{"preference store", "settings", createTable};

// Reads every row into the map. A row that does not hold what its type says
// is skipped with a warning: the rest of the store is still good.
class PrefContents : public StoreContents {
 public:
  PrefContents(const std::filesystem::path& file, PrefValueMap& values) : file_(file), values_(values) {}

  void Clear() override { values_.clear(); }

  StoreOutcome Read(sqlite3* database, std::string& problem) override {
    values_.clear();
    if (!StoreHasTable(database, "prefs")) return StoreOutcome::Ready;  // a new store
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(database, selectAll, -1, &select, nullptr) != SQLITE_OK) {
      // The file is a database, but not one of ours.
      problem = std::string("not a preference store: ") + sqlite3_errmsg(database);
      sqlite3_finalize(select);
      return StoreOutcome::Damaged;
    }
    // The last code is kept past the loop to tell a finished read (SQLITE_DONE) from one that
    // broke off.
    int code;
    while ((code = sqlite3_step(select)) == SQLITE_ROW) ReadRow(select);
    sqlite3_finalize(select);
    if (code != SQLITE_DONE) {
      problem = sqlite3_errmsg(database);
      // Half a store is not handed on: rows read before the failure are dropped.
      values_.clear();
      return ClassifyStoreError(code);
    }
    return StoreOutcome::Ready;
  }

 private:
  void ReadRow(sqlite3_stmt* select) {
    std::string key = StoreColumnText(select, 0);
    int type = sqlite3_column_int(select, 1);
    // Asked before any value is fetched, because a conversion by SQLite can leave the column's
    // reported type undefined.
    int stored = sqlite3_column_type(select, 2);
    // Fetched as 64 bits so the range check comes before narrowing: 3000000000 is skipped with a
    // warning, not wrapped into some other int.
    sqlite3_int64 whole = sqlite3_column_int64(select, 2);
    if (type == storedInt && stored == SQLITE_INTEGER && whole >= std::numeric_limits<int>::min() &&
        whole <= std::numeric_limits<int>::max()) {
      values_.insert_or_assign(key, static_cast<int>(whole));
    } else if (type == storedFloat && (stored == SQLITE_FLOAT || stored == SQLITE_INTEGER)) {
      // An integer is accepted too: a stored 2 reads as 2.0.
      values_.insert_or_assign(key, static_cast<float>(sqlite3_column_double(select, 2)));
    } else if (type == storedFloat && stored == SQLITE_NULL) {
      values_.insert_or_assign(key, std::numeric_limits<float>::quiet_NaN());  // how SQLite keeps NaN
    } else if (type == storedString && stored == SQLITE_TEXT) {
      values_.insert_or_assign(key, StoreColumnText(select, 2));
    } else {
      Log::Warning("preference store " + file_.string() + ": key \"" + key +
                   "\" holds a value that does not match its type; ignored");
    }
  }

  // References, so this object must not outlive what it was given; Open uses it for a single call.
  const std::filesystem::path& file_;
  PrefValueMap& values_;
};

}  // namespace

PrefStore::~PrefStore() { Close(); }

// ---- Values ----------------------------------------------------------------

const PrefValue* PrefStore::Find(std::string_view key) const {
  // The result points into values_, so use it before the store changes.
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

int PrefStore::GetInt(std::string_view key, int fallback) const {
  const PrefValue* value = Find(key);
  // There is no conversion between types: a key holding the float 1.0 gives GetInt's caller the
  // fallback.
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
  // Holds only while PrefType lists its values in the order of PrefValue's alternatives.
  return static_cast<PrefType>(value->index());
}

bool PrefStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

std::vector<std::string> PrefStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(values_.size());
  for (const auto& entry : values_) keys.push_back(entry.first);
  return keys;
}

void PrefStore::BeginScratch() {
  // A second call keeps the first snapshot, so periods do not nest and one EndScratch ends them.
  // Changes staged earlier stay staged, and a Commit meanwhile still writes them.
  if (!scratch_) scratch_ = values_;
}

void PrefStore::EndScratch() {
  if (!scratch_) return;
  values_ = std::move(*scratch_);
  scratch_.reset();
}

void PrefStore::Set(std::string_view key, PrefValue value) {
  if (scratch_) {
    values_.insert_or_assign(std::string(key), std::move(value));
    return;
  }
  auto it = values_.find(key);
  if (it == values_.end()) {
    // Copied, not moved, because the same value is staged below.
    values_.emplace(std::string(key), value);
  } else if (it->second == value) {
    return;  // unchanged: a setting written back each start costs no disk write
  } else {
    it->second = value;
  }
  // Only the latest value of a key is staged: setting 1, 2 and 3 between commits writes just the
  // 3.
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
  if (scratch_) return;
  auto staged = staged_.find(key);
  if (staged == staged_.end()) {
    // Staged even if the key was never saved; the DELETE then simply matches no row.
    staged_.emplace(std::string(key), std::nullopt);
  } else {
    staged->second.reset();
  }
}

void PrefStore::DeleteAll() {
  values_.clear();
  if (scratch_) return;
  // Earlier staged changes are moot once the table is emptied. Later ones survive, because
  // WriteStaged empties the table first: DeleteAll followed by SetInt("a", 1) leaves one row.
  staged_.clear();
  deleteAllStaged_ = true;
}

// ---- The file --------------------------------------------------------------

bool PrefStore::Open(const std::filesystem::path& file, std::string& error) {
  OpenInMemory();
  file_ = file;
  // Fills values_ directly and not through Set, so what was just read is not staged to be written
  // back.
  PrefContents contents(file_, values_);
  database_ = OpenStoreFile(file_, prefsKind, contents, error);
  records_.Attach(database_, file_.string());
  return error.empty();
}

void PrefStore::OpenInMemory() {
  // Must come before the clearing below, since it commits what is still staged for the old file.
  Close();
  scratch_.reset();
  records_.Detach();
  values_.clear();
  staged_.clear();
  deleteAllStaged_ = false;
  lastCommitFailed_ = false;
  file_.clear();
}

void PrefStore::Close() {
  if (database_ == nullptr) return;
  Commit();
  // Finalised after the commit that uses them and before their connection closes. Nulling them
  // makes PrepareWrites prepare new ones for the next file.
  sqlite3_finalize(upsert_);
  sqlite3_finalize(remove_);
  upsert_ = remove_ = nullptr;
  records_.Detach();
  sqlite3_close_v2(database_);
  database_ = nullptr;
}

bool PrefStore::Commit() {
  if (!HasStagedChanges()) return true;
  std::string problem;
  // Without a database nothing is written and the staged changes count as done. After a failed
  // write they all stay staged for the next Commit, and only the first failure in a row is logged.
  if (database_ != nullptr && !WriteStaged(problem)) {
    if (!lastCommitFailed_) {
      Log::Error("cannot save preference store " + file_.string() + " (" + problem + "); will retry");
    }
    lastCommitFailed_ = true;
    return false;
  }
  if (lastCommitFailed_) Log::Info("preference store " + file_.string() + " saved again");
  lastCommitFailed_ = false;
  records_.Committed();
  staged_.clear();
  deleteAllStaged_ = false;
  return true;
}

bool PrefStore::PrepareWrites(std::string& problem) {
  // Both statements are set or both are null, so testing one is enough.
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
  // SQLite turns a NaN bound here into NULL, which ReadRow turns back into NaN.
  if (const float* real = std::get_if<float>(&value)) return sqlite3_bind_double(statement, 3, *real);
  const std::string& text = std::get<std::string>(value);
  return sqlite3_bind_text(statement, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

int Run(sqlite3_stmt* statement) {
  int code = sqlite3_step(statement);
  // Done after failures too, so the statement can be bound again for the next key.
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return code == SQLITE_DONE ? SQLITE_OK : code;
}

}  // namespace

bool PrefStore::WriteStaged(std::string& problem) {
  if (!PrepareWrites(problem)) return false;
  // IMMEDIATE takes the write lock at once, so a competing writer is met here and not halfway
  // through the changes.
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
  // Inside the same transaction, so settings and records are saved together or not at all.
  if (code == SQLITE_OK) code = records_.WriteStaged(problem);
  if (code == SQLITE_OK) code = sqlite3_exec(database_, "COMMIT", nullptr, nullptr, nullptr);
  if (code == SQLITE_OK) return true;
  // Read before the rollback, which would replace the message.
  if (problem.empty()) problem = sqlite3_errmsg(database_);
  // Autocommit being off means the transaction is still open. It is on if BEGIN failed or SQLite
  // has already rolled back by itself.
  if (!sqlite3_get_autocommit(database_)) sqlite3_exec(database_, "ROLLBACK", nullptr, nullptr, nullptr);
  return false;
}

}  // namespace qv
