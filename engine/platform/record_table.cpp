/*
 * Layers staged row changes over a store that is either an SQLite file or a map in memory. Set and
 * Remove touch only the staged map, and reads look there first. Saving takes two calls:
 * WriteStaged copies the staged rows into the caller's open transaction, and Committed clears them
 * once that transaction has gone through; after a failure they stay for another try. SQL text is
 * built from the table's layout, since SQLite can bind values but not names, and the select, the
 * upsert and BindRow rely on the same column order.
 */
#include "engine/platform/record_table.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "engine/core/assert.h"
#include "engine/core/log.h"

namespace qv {
namespace {

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

// SQLite leaves the pointer null when the SQL does not compile, so callers test the returned
// holder before using it.
Statement PrepareSql(sqlite3* database, const std::string& sql) {
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(database, sql.c_str(), -1, &statement, nullptr);
  return Statement(statement, &sqlite3_finalize);
}

// Called only by the checks of a build with assertions.
[[maybe_unused]] bool IsSqlName(std::string_view name) {
  return !name.empty() && !std::isdigit(static_cast<unsigned char>(name.front())) &&
         std::all_of(name.begin(), name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// The columns after the key, in the order the layout gives them.
std::string ValueColumns(const RecordTableLayout& layout, bool withBytes) {
  std::string columns;
  for (const std::string& column : layout.numberColumns) columns += ", " + column;
  if (withBytes) {
    for (const std::string& column : layout.bytesColumns) columns += ", " + column;
  }
  return columns;
}

// A layout "runs" with key "level", number "time" and bytes "replay" gives runs(level INTEGER
// PRIMARY KEY NOT NULL, time INTEGER NOT NULL, replay BLOB NOT NULL). An existing table of that
// name makes this succeed without changing it, whatever its columns, which is why Prepare checks
// further.
std::string CreateSql(const RecordTableLayout& layout) {
  std::string sql = "CREATE TABLE IF NOT EXISTS " + layout.name + "(" + layout.keyColumn + " INTEGER PRIMARY KEY NOT NULL";
  for (const std::string& column : layout.numberColumns) sql += ", " + column + " INTEGER NOT NULL";
  for (const std::string& column : layout.bytesColumns) sql += ", " + column + " BLOB NOT NULL";
  return sql + ")";
}

std::string SelectSql(const RecordTableLayout& layout, bool withBytes) {
  return "SELECT " + layout.keyColumn + ValueColumns(layout, withBytes) + " FROM " + layout.name + " WHERE " +
         layout.keyColumn + " = ?1";
}

// Two number columns and one bytes column make count 4 and the values "?1, ?2, ?3, ?4", numbered
// as BindRow fills them. A row already under the key is replaced whole.
std::string UpsertSql(const RecordTableLayout& layout) {
  const std::size_t count = 1 + layout.numberColumns.size() + layout.bytesColumns.size();
  std::string values = "?1";
  for (std::size_t i = 2; i <= count; ++i) values += ", ?" + std::to_string(i);
  return "INSERT OR REPLACE INTO " + layout.name + "(" + layout.keyColumn + ValueColumns(layout, true) + ") VALUES(" +
         values + ")";
}

std::string DeleteSql(const RecordTableLayout& layout) {
  return "DELETE FROM " + layout.name + " WHERE " + layout.keyColumn + " = ?1";
}

// For statements that return no rows: finishing counts as SQLITE_OK, so callers compare bind and
// step results against one success code.
int Step(sqlite3_stmt* statement) {
  const int code = sqlite3_step(statement);
  return code == SQLITE_DONE ? SQLITE_OK : code;
}

// The first failing code is kept and later binds are skipped, so the caller sees the original
// error.
int BindRow(sqlite3_stmt* statement, std::int64_t key, const Record& record) {
  int code = sqlite3_bind_int64(statement, 1, key);
  int index = 2;
  for (std::int64_t number : record.numbers) {
    if (code == SQLITE_OK) code = sqlite3_bind_int64(statement, index, number);
    ++index;
  }
  for (const RecordBytes& bytes : record.bytes) {
    // An empty blob binds as a zero-length blob, not as NULL.
    if (code == SQLITE_OK) {
      // SQLITE_TRANSIENT has SQLite copy the bytes. An empty vector may hand out a null pointer,
      // which would bind NULL and be refused by the NOT NULL column.
      code = sqlite3_bind_blob64(statement, index, bytes.empty() ? "" : static_cast<const void*>(bytes.data()),
                                 bytes.size(), SQLITE_TRANSIENT);
    }
    ++index;
  }
  return code;
}

}  // namespace

const RecordTables::Table* RecordTables::Find(std::string_view table) const {
  auto it = tables_.find(table);
  return it == tables_.end() ? nullptr : &it->second;
}

void RecordTables::Add(const RecordTableLayout& layout) {
  // The first layout under a name stays, even if a later call brings different columns.
  if (Has(layout.name)) return;
  QV_ASSERT(IsSqlName(layout.name) && IsSqlName(layout.keyColumn), "record table names are plain SQL names");
  for (const auto* columns : {&layout.numberColumns, &layout.bytesColumns}) {
    for (const std::string& column : *columns) QV_ASSERT(IsSqlName(column), "record columns are plain SQL names");
  }
  Table& table = tables_[layout.name];
  table.layout = layout;
  if (database_) Prepare(table);
}

void RecordTables::Attach(sqlite3* database, const std::string& file) {
  database_ = database;
  file_ = file;
  for (auto& entry : tables_) {
    // Rows kept in memory belong to the store before this one; staged rows are left for the next
    // commit.
    entry.second.memory.clear();
    if (database_) Prepare(entry.second);
  }
}

// Staged changes are lost here, so commit first if they matter. The layouts stay, and the next
// Attach prepares their tables again.
void RecordTables::Detach() {
  database_ = nullptr;
  for (auto& entry : tables_) {
    entry.second.staged.clear();
    entry.second.memory.clear();
    entry.second.usable = true;
  }
}

// Makes the table if the file lacks it, and checks that one already there
// has our columns; a foreign one is left untouched.
void RecordTables::Prepare(Table& table) {
  std::string problem;
  // Compiling the select and the upsert tests the column names against the real table without
  // running either. Column types are not compared; Read checks the values it meets.
  if (sqlite3_exec(database_, CreateSql(table.layout).c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
    problem = sqlite3_errmsg(database_);
  } else if (!PrepareSql(database_, SelectSql(table.layout, true)) || !PrepareSql(database_, UpsertSql(table.layout))) {
    problem = std::string("its columns are not ours (") + sqlite3_errmsg(database_) + ")";
  }
  table.usable = problem.empty();
  if (!table.usable) {
    Log::Error("preference store " + file_ + ": table " + table.layout.name + " cannot be used (" + problem +
               "); it is left as it is and nothing is saved to it this run");
  }
}

std::optional<Record> RecordTables::Read(const Table& table, std::int64_t key, bool withBytes) const {
  // A staged removal is returned as an empty optional, hiding the row still in the file. A staged
  // row comes back with its bytes even when only numbers were asked for.
  if (auto staged = table.staged.find(key); staged != table.staged.end()) return staged->second;
  if (!database_) {
    auto kept = table.memory.find(key);
    if (kept == table.memory.end()) return std::nullopt;
    return kept->second;
  }
  if (!table.usable) return std::nullopt;
  Statement select = PrepareSql(database_, SelectSql(table.layout, withBytes));
  if (!select) return std::nullopt;
  sqlite3_bind_int64(select.get(), 1, key);
  const int code = sqlite3_step(select.get());
  if (code != SQLITE_ROW) {
    if (code != SQLITE_DONE) {
      Log::Warning("preference store " + file_ + ": cannot read " + table.layout.name + " " + std::to_string(key) +
                   " (" + sqlite3_errmsg(database_) + ")");
    }
    return std::nullopt;
  }
  Record record;
  // Column 0 is the key, so numbers start at 1 and the bytes columns go on from where they end.
  int column = 1;
  for (std::size_t i = 0; i < table.layout.numberColumns.size(); ++i, ++column) {
    // SQLite lets an INTEGER column hold text, and reading that as a number would quietly convert
    // it, so the stored type is checked first.
    if (sqlite3_column_type(select.get(), column) != SQLITE_INTEGER) {
      Log::Warning("preference store " + file_ + ": " + table.layout.name + " " + std::to_string(key) + " holds no number in " +
                   table.layout.numberColumns[i] + "; ignored");
      return std::nullopt;
    }
    record.numbers.push_back(sqlite3_column_int64(select.get(), column));
  }
  for (std::size_t i = 0; withBytes && i < table.layout.bytesColumns.size(); ++i, ++column) {
    const int type = sqlite3_column_type(select.get(), column);
    if (type != SQLITE_BLOB) {
      Log::Warning("preference store " + file_ + ": " + table.layout.name + " " + std::to_string(key) + " holds no bytes in " +
                   table.layout.bytesColumns[i] + "; ignored");
      return std::nullopt;
    }
    // The memory belongs to the statement and goes with it, hence the copy. A zero-length blob
    // gives a null pointer and size 0, which makes an empty vector.
    const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(select.get(), column));
    const int size = sqlite3_column_bytes(select.get(), column);
    record.bytes.emplace_back(data, data + size);
  }
  return record;
}

std::optional<Record> RecordTables::Get(std::string_view table, std::int64_t key) const {
  const Table* found = Find(table);
  return found ? Read(*found, key, true) : std::nullopt;
}

std::optional<std::vector<std::int64_t>> RecordTables::GetNumbers(std::string_view table, std::int64_t key) const {
  const Table* found = Find(table);
  if (!found) return std::nullopt;
  // Passing false keeps the bytes columns out of the SELECT, so listing rows does not copy their
  // blobs.
  std::optional<Record> record = Read(*found, key, false);
  if (!record) return std::nullopt;
  return std::move(record->numbers);
}

void RecordTables::Set(std::string_view table, std::int64_t key, Record record) {
  auto it = tables_.find(table);
  QV_ASSERT(it != tables_.end(), "a record for a table never added");
  if (it == tables_.end()) return;
  const RecordTableLayout& layout = it->second.layout;
  QV_ASSERT(record.numbers.size() == layout.numberColumns.size() && record.bytes.size() == layout.bytesColumns.size(),
            "a record of another shape than its table");
  // BindRow trusts this shape: a row with too few values would leave parameters unbound, and those
  // count as NULL.
  if (record.numbers.size() != layout.numberColumns.size() || record.bytes.size() != layout.bytesColumns.size()) return;
  // Takes the place of an earlier staged row or removal under the key, so only the last change is
  // written.
  it->second.staged[key] = std::move(record);
}

void RecordTables::Remove(std::string_view table, std::int64_t key) {
  auto it = tables_.find(table);
  if (it != tables_.end()) it->second.staged[key] = std::nullopt;
}

bool RecordTables::HasStaged() const {
  return std::any_of(tables_.begin(), tables_.end(), [](const auto& entry) { return !entry.second.staged.empty(); });
}

// Needs an attached database. The staged maps are only read, so the caller can roll back and call
// again with the same rows.
int RecordTables::WriteStaged(std::string& problem) {
  for (auto& [name, table] : tables_) {
    // A foreign table keeps its rows; ours for it are dropped with the commit.
    if (table.staged.empty() || !table.usable) continue;
    Statement upsert = PrepareSql(database_, UpsertSql(table.layout));
    Statement remove = PrepareSql(database_, DeleteSql(table.layout));
    if (!upsert || !remove) {
      problem = sqlite3_errmsg(database_);
      return sqlite3_errcode(database_);
    }
    for (const auto& [key, row] : table.staged) {
      sqlite3_stmt* statement = row ? upsert.get() : remove.get();
      int code = row ? BindRow(statement, key, *row) : sqlite3_bind_int64(statement, 1, key);
      if (code == SQLITE_OK) code = Step(statement);
      // A statement must be reset before it can be bound for the next row; clearing the bindings
      // also releases the copied blobs.
      sqlite3_reset(statement);
      sqlite3_clear_bindings(statement);
      if (code != SQLITE_OK) {
        problem = sqlite3_errmsg(database_);
        return code;
      }
    }
  }
  return SQLITE_OK;
}

void RecordTables::Committed() {
  for (auto& entry : tables_) {
    Table& table = entry.second;
    // Without a file, memory is where committed rows live. With one, they are read back from the
    // file, so clearing the staged map is enough.
    if (!database_) {
      for (auto& [key, row] : table.staged) {
        if (row) {
          table.memory[key] = std::move(*row);
        } else {
          table.memory.erase(key);
        }
      }
    }
    table.staged.clear();
  }
}

// Counts entries, not distinct rows: a key in memory with a staged removal counts as two, and rows
// only in the file count as none.
std::size_t RecordTables::CountHeld() const {
  std::size_t held = 0;
  for (const auto& entry : tables_) held += entry.second.staged.size() + entry.second.memory.size();
  return held;
}

}  // namespace qv
