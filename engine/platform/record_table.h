#pragma once
// Tables of their own in the preference store's file, for what no key
// should hold (a level's best run, tens of kilobytes): rows under a whole
// number, each a few whole numbers and byte strings in columns the table
// names. Rows are staged like key writes and saved by the store's commit in
// the same transaction as the keys, so a commit lands keys and rows together
// or not at all. Owned by the PrefStore; rows of a file-backed store are
// read from the file when asked for, not kept in memory.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace qv {

// The shape of a table. Names are the program's own, never outside input:
// letters, digits and '_' only.
struct RecordTableLayout {
  std::string name;
  std::string keyColumn;
  std::vector<std::string> numberColumns;
  std::vector<std::string> bytesColumns;
};

using RecordBytes = std::vector<std::uint8_t>;

// One row: values in the order of the layout's columns.
struct Record {
  std::vector<std::int64_t> numbers;
  std::vector<RecordBytes> bytes;
};

class RecordTables {
 public:
  RecordTables() = default;
  RecordTables(const RecordTables&) = delete;
  RecordTables& operator=(const RecordTables&) = delete;

  // Adds a table (a second call with the same name does nothing). With a
  // file attached the table is made there if missing; one of that name that
  // is not ours is left as it is, and its rows are out of use this run.
  void Add(const RecordTableLayout& layout);
  bool Has(std::string_view table) const { return tables_.count(std::string(table)) > 0; }

  // The file the rows live in, or none (rows then live in memory). `file`
  // names it in messages.
  void Attach(sqlite3* database, const std::string& file);
  void Detach();

  // Staged rows first, then the file. A row that does not hold what its
  // columns say reads as absent, with a warning.
  std::optional<Record> Get(std::string_view table, std::int64_t key) const;
  // Only the numbers: what a list of rows shows, without their bytes.
  std::optional<std::vector<std::int64_t>> GetNumbers(std::string_view table, std::int64_t key) const;
  // A row of the wrong shape, or for a table never added, is a programmer's mistake.
  void Set(std::string_view table, std::int64_t key, Record record);
  void Remove(std::string_view table, std::int64_t key);

  bool HasStaged() const;
  // Writes the staged rows inside the store's open transaction; an SQLite
  // result code, SQLITE_OK when every row was written.
  int WriteStaged(std::string& problem);
  // The store's commit went through: staged rows are saved (or, without a
  // file, kept in memory).
  void Committed();
  std::size_t CountHeld() const;

 private:
  struct Table {
    RecordTableLayout layout;
    bool usable = true;  // false: a table of that name that is not ours
    // A key mapped to nothing is a staged removal.
    std::map<std::int64_t, std::optional<Record>> staged;
    std::map<std::int64_t, Record> memory;  // the rows of a store without a file
  };

  const Table* Find(std::string_view table) const;
  void Prepare(Table& table);
  std::optional<Record> Read(const Table& table, std::int64_t key, bool withBytes) const;

  std::map<std::string, Table, std::less<>> tables_;
  sqlite3* database_ = nullptr;
  std::string file_;
};

}  // namespace qv
