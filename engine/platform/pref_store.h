#pragma once
// The persistent preference store: typed keys (int, float, string) kept in
// memory and saved to an SQLite file. Owned by the PrefSystem, which commits
// once per frame; tests may own one directly.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/platform/record_table.h"

struct sqlite3;
struct sqlite3_stmt;

namespace qv {

enum class PrefType { Int, Float, String };
// A stored value; the index of the alternative held is its PrefType.
using PrefValue = std::variant<int, float, std::string>;
using PrefValueMap = std::map<std::string, PrefValue, std::less<>>;

// A key holds one value of one type. Reading it as another type returns the
// caller's default, as reading an absent key does; writing it with another
// type replaces the value and its type.
//
// Writes are visible to reads at once and are staged; Commit() saves every
// staged change in one transaction, so the file always holds the state after
// some whole commit and never a part of one.
class PrefStore {
 public:
  PrefStore() = default;
  // Commits what is staged, then closes the file.
  ~PrefStore();
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  // Opens (or creates) the store in `file` and loads its keys. After any
  // return the store is usable. False, with `error` saying what happened and
  // naming the file, when:
  // - the file is damaged or not a store (a folder in its place too): it is renamed to
  //   `<name>.corrupt-<UTC timestamp>` and an empty store starts in its place;
  // - the file cannot be written: the store runs in memory for this run,
  //   starting from whatever could still be read, and saves nothing.
  // Both are also written to the log.
  bool Open(const std::filesystem::path& file, std::string& error);
  // Forgets any file: an empty store that lives only in memory.
  void OpenInMemory();
  // True when commits reach a file.
  bool persistent() const { return database_ != nullptr; }
  // The file given to the last Open (empty for an in-memory store).
  const std::filesystem::path& file() const { return file_; }

  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0) const;
  std::string GetString(std::string_view key, std::string_view fallback = "") const;
  std::optional<PrefType> TypeOf(std::string_view key) const;
  bool HasKey(std::string_view key) const;
  // Every key, in sorted order.
  std::vector<std::string> Keys() const;

  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Tables of their own beside the keys, committed with them. DeleteAll
  // leaves them alone.
  RecordTables& records() { return records_; }
  const RecordTables& records() const { return records_; }

  // While a scratch is held, writes are seen by later reads but never
  // saved, and EndScratch puts every key back as it was before (a replay's
  // pick-ups count for nothing). Records are not covered.
  void BeginScratch();
  void EndScratch();
  bool inScratch() const { return scratch_.has_value(); }

  bool HasStagedChanges() const { return deleteAllStaged_ || !staged_.empty() || records_.HasStaged(); }
  // Saves the staged changes (keys and records) in one transaction. False (logged once until a
  // commit works again) when the write fails; the changes stay staged and the
  // next commit tries again. Does nothing for an in-memory store.
  bool Commit();

 private:
  void Set(std::string_view key, PrefValue value);
  const PrefValue* Find(std::string_view key) const;
  bool PrepareWrites(std::string& problem);
  bool WriteStaged(std::string& problem);
  void Close();

  PrefValueMap values_;
  // A key mapped to nothing is a staged deletion.
  std::map<std::string, std::optional<PrefValue>, std::less<>> staged_;
  bool deleteAllStaged_ = false;
  bool lastCommitFailed_ = false;
  RecordTables records_;
  std::optional<PrefValueMap> scratch_;  // the keys as they were when the scratch began

  std::filesystem::path file_;
  sqlite3* database_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
};

}  // namespace qv
