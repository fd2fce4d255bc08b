#include "engine/platform/store_file.h"

#include <sqlite3.h>

#include <cctype>
#include <chrono>
#include <ctime>
#include <memory>
#include <system_error>

#include "engine/core/log.h"

namespace qv {
namespace {

constexpr int busyTimeoutMilliseconds = 250;

// A prepared statement, finalized when it goes out of scope; null when the
// SQL could not be prepared (sqlite3_errmsg says why).
using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

Statement Prepare(sqlite3* database, const char* sql) {
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(database, sql, -1, &statement, nullptr);
  return Statement(statement, &sqlite3_finalize);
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

bool Occupied(const std::filesystem::path& path) {
  std::error_code code;
  return std::filesystem::exists(std::filesystem::symlink_status(path, code));
}

// Renames the damaged store (and its write-ahead log, which belongs to it) to
// a name no file has yet. The shared-memory index is rebuilt from the log, so
// it is dropped rather than kept.
bool MoveAside(const std::filesystem::path& file, std::filesystem::path& movedTo, std::string& problem) {
  std::string stamp = ".corrupt-" + UtcStamp();
  movedTo = WithSuffix(file, stamp);
  for (int attempt = 2; Occupied(movedTo) || Occupied(WithSuffix(movedTo, "-wal")); ++attempt) {
    movedTo = WithSuffix(file, stamp + "-" + std::to_string(attempt));
  }
  std::error_code code;
  std::filesystem::rename(file, movedTo, code);
  if (code) {
    problem = code.message();
    return false;
  }
  for (const char* sidecar : {"-wal", "-journal"}) {
    if (Occupied(WithSuffix(file, sidecar))) {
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
StoreOutcome Check(sqlite3* database, std::string& problem) {
  Statement check = Prepare(database, "PRAGMA quick_check");
  int code = check ? sqlite3_step(check.get()) : sqlite3_errcode(database);
  if (code != SQLITE_ROW) {
    problem = sqlite3_errmsg(database);
    return ClassifyStoreError(code);
  }
  std::string verdict = StoreColumnText(check.get(), 0);
  if (verdict == "ok") return StoreOutcome::Ready;
  problem = FirstFinding(verdict);
  return StoreOutcome::Damaged;
}

// With a write-ahead log, NORMAL never tears a commit and keeps every commit
// a killed process made; only a power cut may lose the latest few frames.
StoreOutcome PrepareForWriting(sqlite3* database, const StoreKind& kind, std::string& problem) {
  if (sqlite3_db_readonly(database, "main") == 1) {
    problem = "the file is read-only";
    return StoreOutcome::Unwritable;
  }
  for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", kind.schema}) {
    int code = sqlite3_exec(database, sql, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
      problem = sqlite3_errmsg(database);
      return ClassifyStoreError(code);
    }
  }
  return StoreOutcome::Ready;
}

// SQLite would take a folder (or a device) for a file it cannot open, and the
// run would never get its store back; nothing but a file can be a store.
StoreOutcome CheckKind(const std::filesystem::path& file, std::string& problem) {
  std::error_code code;
  const std::filesystem::file_status status = std::filesystem::status(file, code);
  if (!std::filesystem::exists(status) || std::filesystem::is_regular_file(status)) return StoreOutcome::Ready;
  problem = std::filesystem::is_directory(status) ? "a folder stands in its place" : "it is not a regular file";
  return StoreOutcome::Damaged;
}

// Opens `file` for reading and writing and reads it. The connection is
// returned only when the outcome is Ready.
StoreOutcome Connect(const std::filesystem::path& file, const StoreKind& kind, StoreContents& contents,
                     sqlite3*& database, std::string& problem) {
  StoreOutcome outcome = CheckKind(file, problem);
  if (outcome != StoreOutcome::Ready) return outcome;
  sqlite3* opened = nullptr;
  int code = sqlite3_open_v2(file.c_str(), &opened, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (code != SQLITE_OK) {
    problem = opened ? sqlite3_errmsg(opened) : "out of memory";
    outcome = ClassifyStoreError(code);
  } else {
    sqlite3_extended_result_codes(opened, 1);
    sqlite3_busy_timeout(opened, busyTimeoutMilliseconds);
    outcome = Check(opened, problem);
  }
  if (outcome == StoreOutcome::Ready) outcome = contents.Read(opened, problem);
  if (outcome == StoreOutcome::Ready) outcome = PrepareForWriting(opened, kind, problem);
  if (outcome == StoreOutcome::Ready) {
    database = opened;
  } else {
    contents.Clear();
    sqlite3_close_v2(opened);
  }
  return outcome;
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

// When the store cannot be written, what it holds may still be readable.
// Reading without locks needs no file beside it, but sees only what reached
// the main file, not commits still in the write-ahead log.
void ReadWithoutWriting(const std::filesystem::path& file, const StoreKind& kind, StoreContents& contents) {
  std::error_code code;
  if (!std::filesystem::is_regular_file(file, code)) return;
  sqlite3* database = nullptr;
  std::string uri = FileUri(file);
  if (sqlite3_open_v2(uri.c_str(), &database, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
    std::string problem;
    if (contents.Read(database, problem) != StoreOutcome::Ready) {
      contents.Clear();
      Log::Warning(std::string(kind.name) + " " + file.string() + " cannot be read either (" + problem + ")");
    }
  }
  sqlite3_close_v2(database);
}

}  // namespace

StoreOutcome ClassifyStoreError(int code) {
  int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ? StoreOutcome::Damaged : StoreOutcome::Unwritable;
}

std::string StoreColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text == nullptr ? std::string() : std::string(text, sqlite3_column_bytes(statement, column));
}

bool StoreHasTable(sqlite3* database, const char* table) {
  Statement find = Prepare(database, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1");
  if (!find) return false;
  sqlite3_bind_text(find.get(), 1, table, -1, SQLITE_STATIC);
  return sqlite3_step(find.get()) == SQLITE_ROW;
}

sqlite3* OpenStoreFile(const std::filesystem::path& file, const StoreKind& kind, StoreContents& contents,
                       std::string& error) {
  error.clear();
  contents.Clear();
  sqlite3* database = nullptr;
  std::string problem;
  StoreOutcome outcome = Connect(file, kind, contents, database, problem);
  if (outcome == StoreOutcome::Ready) return database;

  const std::string store = std::string(kind.name) + " " + file.string();
  const std::string unsaved = std::string(kind.contents) + " will not be saved this run";
  if (outcome == StoreOutcome::Damaged) {
    std::filesystem::path movedTo;
    std::string moveProblem;
    if (!MoveAside(file, movedTo, moveProblem)) {
      error = store + " is damaged (" + problem + ") and cannot be moved aside (" + moveProblem + "); " + unsaved;
    } else {
      error = store + " is damaged (" + problem + "); moved it to " + movedTo.string() + " and started a new one";
      std::string retryProblem;
      if (Connect(file, kind, contents, database, retryProblem) != StoreOutcome::Ready) {
        error += ", which cannot be written either (" + retryProblem + "); " + unsaved;
      }
    }
  } else {
    error = "cannot write " + store + " (" + problem + "); " + unsaved;
    ReadWithoutWriting(file, kind, contents);
  }
  Log::Error(error);
  return database;
}

}  // namespace qv
