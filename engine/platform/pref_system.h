#pragma once
// The engine's preference store as a system: it owns the PrefStore and saves
// its staged writes at the end of every frame and when the engine goes.
// Prefs is the game's way in: static calls on the current engine's store.

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/platform/pref_store.h"

namespace qv {

class PrefSystem : public EngineSystem {
 public:
  static constexpr const char* fileName = "prefs.sqlite";
  // Commits after every other system's end of frame, so their writes land in
  // the same frame.
  static constexpr int commitOrder = 1000;

  // Until opened, the store lives in memory.
  PrefSystem() = default;

  // Opens `<folder>/prefs.sqlite`, creating the folder if needed. On failure
  // the game goes on with what the store could keep (see PrefStore::Open);
  // `error` says what went wrong.
  bool OpenInFolder(const std::filesystem::path& folder, std::string& error);

  PrefStore& store() { return store_; }
  const PrefStore& store() const { return store_; }

  int order() const override { return commitOrder; }
  void EndFrame() override { store_.Commit(); }
  void CountHeld(Holdings& held) const override {
    held["prefs.keys"] = store_.Keys().size();
    held["prefs.records"] = store_.records().CountHeld();
  }

 private:
  PrefStore store_;
};

// The current engine's preferences. Reading an absent key, or a key written
// with another type, gives 0, 0.0 or "" unless a fallback is passed.
class Prefs {
 public:
  static int GetInt(std::string_view key, int fallback = 0);
  static float GetFloat(std::string_view key, float fallback = 0);
  static std::string GetString(std::string_view key, std::string_view fallback = "");
  static bool HasKey(std::string_view key);
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // The store itself, for its record tables; null without a PrefSystem.
  static PrefStore* Store();
};

}  // namespace qv
