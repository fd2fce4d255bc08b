#pragma once
// Opening the SQLite files the engine keeps saved state in (the preference
// store, the leaderboards). A file is read whole before it is used. One that
// is damaged (not SQLite, broken pages, tables that are not the store's own,
// a folder in its place) is moved aside as `<name>.corrupt-<UTC time>` and a
// new one is started; one that cannot be written is read if it can be, and
// the run goes on in memory. Either is said once: in the log and to the caller.

#include <filesystem>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace qv {

enum class StoreOutcome { Ready, Damaged, Unwritable };

// What the store keeps, read into memory by its owner.
class StoreContents {
 public:
  virtual ~StoreContents() = default;
  // Reads every row, replacing whatever was read before. Damaged when the
  // tables are not the store's own; rows that do not hold what they should
  // may be skipped with a warning.
  virtual StoreOutcome Read(sqlite3* database, std::string& problem) = 0;
  // Forgets what was read: the store starts empty.
  virtual void Clear() = 0;
};

// What a store is called in messages and the tables it makes.
struct StoreKind {
  const char* name;      // "preference store"
  const char* contents;  // "settings": what goes unsaved when the file cannot be written
  const char* schema;    // run once the file can be written: CREATE TABLE IF NOT EXISTS …
};

// Opens `file` (creating it if missing) and reads it into `contents`. Returns
// the open connection, ready for writing (write-ahead log, so that a commit
// lands whole or not at all), or null when the store must run in memory this
// run; the caller closes it with sqlite3_close_v2. `error` is empty when the
// file opened as it was; otherwise it says what happened, naming the file,
// and is logged.
sqlite3* OpenStoreFile(const std::filesystem::path& file, const StoreKind& kind, StoreContents& contents,
                       std::string& error);

// The text of a column, empty for NULL.
std::string StoreColumnText(sqlite3_stmt* statement, int column);
// Whether the database has a table of that name.
bool StoreHasTable(sqlite3* database, const char* table);
// Damaged for SQLITE_CORRUPT and SQLITE_NOTADB, Unwritable for the rest.
StoreOutcome ClassifyStoreError(int code);

}  // namespace qv
