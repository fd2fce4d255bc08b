/*
 * Forwards the static preference calls to the store of whichever engine is current at that moment,
 * keeping nothing between calls. They share one lookup that can come back null: getters then
 * return the caller's fallback, while setters and deletions do nothing. Opening goes through the
 * system instead, which makes the folder first and falls back to a store in memory when it cannot.
 * Writes made here are only staged; they reach the file with the store's next commit.
 */
#include "engine/platform/pref_system.h"

#include "engine/core/assert.h"
#include "engine/core/log.h"
#include "engine/platform/data_folder.h"

namespace qv {
namespace {

// Null only when the host forgot to install the system; release builds then
// read defaults and drop writes rather than crash.
PrefStore* CurrentStore() {
  Engine* engine = Engine::CurrentOrNull();
  PrefSystem* system = engine ? engine->GetSystem<PrefSystem>() : nullptr;
  QV_ASSERT(system, "Prefs used without a PrefSystem on the current engine");
  return system ? &system->store() : nullptr;
}

}  // namespace

bool PrefSystem::OpenInFolder(const std::filesystem::path& folder, std::string& error) {
  if (!EnsureFolder(folder, error)) {
    // Forgets any file opened before, so a failed open cannot leave the game saving to an earlier
    // folder while the error says nothing is saved.
    store_.OpenInMemory();
    error += "; settings will not be saved this run";
    Log::Error(error);
    return false;
  }
  return store_.Open(folder / fileName, error);
}

int Prefs::GetInt(std::string_view key, int fallback) {
  PrefStore* store = CurrentStore();
  return store ? store->GetInt(key, fallback) : fallback;
}

float Prefs::GetFloat(std::string_view key, float fallback) {
  PrefStore* store = CurrentStore();
  return store ? store->GetFloat(key, fallback) : fallback;
}

std::string Prefs::GetString(std::string_view key, std::string_view fallback) {
  PrefStore* store = CurrentStore();
  return store ? store->GetString(key, fallback) : std::string(fallback);
}

bool Prefs::HasKey(std::string_view key) {
  PrefStore* store = CurrentStore();
  return store && store->HasKey(key);
}

void Prefs::SetInt(std::string_view key, int value) {
  if (PrefStore* store = CurrentStore()) store->SetInt(key, value);
}

void Prefs::SetFloat(std::string_view key, float value) {
  if (PrefStore* store = CurrentStore()) store->SetFloat(key, value);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
  if (PrefStore* store = CurrentStore()) store->SetString(key, value);
}

void Prefs::DeleteKey(std::string_view key) {
  if (PrefStore* store = CurrentStore()) store->DeleteKey(key);
}

PrefStore* Prefs::Store() { return CurrentStore(); }

void Prefs::DeleteAll() {
  if (PrefStore* store = CurrentStore()) store->DeleteAll();
}

}  // namespace qv
