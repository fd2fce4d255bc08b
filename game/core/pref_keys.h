#pragma once
// Every key the game keeps in the preference store, with its type and its
// default, in one table. Components read and write the store only through
// these entries, so a key is spelled, typed and defaulted in one place.

#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/pref_store.h"
#include "engine/platform/pref_system.h"

namespace qv {

// An int key. `defaultValue` is what FirstStart writes on a first run when
// `firstRun` is set, and otherwise what a reader gets from an absent key; an
// absent key always reads as 0 until it is written.
struct IntPref {
  std::string_view key;
  int defaultValue = 0;
  bool firstRun = false;

  int Get() const { return Prefs::GetInt(key); }
  void Set(int value) const { Prefs::SetInt(key, value); }
  // Bools are kept as 1 or 0; only 1 reads as true.
  bool GetBool() const { return Get() == 1; }
  void SetBool(bool value) const { Set(value ? 1 : 0); }
  bool Exists() const { return Prefs::HasKey(key); }
  // Statistics counters go up by read, add one, write.
  void Raise() const { Set(Get() + 1); }
};

// A float key; an absent key reads as 0.
struct FloatPref {
  std::string_view key;
  float defaultValue = 0;

  float Get() const { return Prefs::GetFloat(key); }
  void Set(float value) const { Prefs::SetFloat(key, value); }
  bool Exists() const { return Prefs::HasKey(key); }
  void Raise() const { Set(Get() + 1); }
};

// A string key; an absent key reads as "".
struct StringPref {
  std::string_view key;
  std::string_view defaultValue;

  std::string Get() const { return Prefs::GetString(key); }
  void Set(std::string_view value) const { Prefs::SetString(key, value); }
  bool Exists() const { return Prefs::HasKey(key); }
};

namespace pref {

// ---- Settings, written only through the properties of GameManager --------
inline constexpr IntPref selectedBall{"saveSelectBall", 0};
// A float holding a whole number; readers round it to the nearest int.
inline constexpr FloatPref coins{"saveCoins", 0};
inline constexpr IntPref ballSpeed{"saveBallSpeed", 2, true};                // 1 … 4
inline constexpr IntPref tiltSensitivity{"saveTiltSensitivity", 2, true};    // 1 … 4
inline constexpr IntPref control{"saveControl", 0, true};                    // 0 tilt, 1 joystick
inline constexpr IntPref sound{"saveSound", 1, true};                        // 1 on, else off
inline constexpr IntPref music{"saveMusic", 1, true};                        // 1 on, else off
inline constexpr IntPref graphicsQuality{"saveGraphicsQuality", 2, true};    // 1 … 4
inline constexpr IntPref autoGraphics{"saveAutoGraphics", 0, true};          // 1 once chosen
inline constexpr IntPref controlSelect{"controlSelect", 0};                  // 1 once closed
inline constexpr IntPref privacyConsent{"privacyConsent", 0, true};          // 1 accepted
// The ghost of a level's best run: 1 shown, else not. Absent reads as shown;
// the key is written only when the player switches it, so a store from
// before the setting keeps exactly the keys it had.
inline constexpr IntPref ghost{"saveGhost", 1};

// ---- First-run markers, written and tested only by FirstStart -------------
inline constexpr IntPref firstStart{"firstStart", 1, true};
inline constexpr StringPref soundDefaultsWritten{"saveLang", "launched"};

// ---- Progress and ownership -----------------------------------------------
// Level progress: 0 locked, 1 open, 2 … 4 finished with one to three marks.
inline constexpr int levelLocked = 0;
inline constexpr int levelOpen = 1;
inline constexpr int levelCount = 30;
// "Comp_" + level (1 … 30, decimal) + "_ep1".
inline std::string LevelProgressKey(int level) { return "Comp_" + std::to_string(level) + "_ep1"; }
// "boughtBall_" + ball index (0-based); 1 when owned.
inline std::string BallOwnedKey(int ball) { return "boughtBall_" + std::to_string(ball); }
// The balls every player owns from the start.
inline constexpr int firstOwnedBalls = 2;
inline constexpr IntPref rateMeFinish{"rateMeFinish", 0};

// ---- Statistics counters, each keeping the type it was first stored with --
inline constexpr IntPref starsCollected{"starsCollected", 0};
inline constexpr IntPref checkpointCollected{"checkpointCollected", 0};
inline constexpr IntPref checkpointActivated{"checkpointActicated", 0};
inline constexpr IntPref explosions{"explosions", 0};
inline constexpr FloatPref falls{"falls", 0};
inline constexpr FloatPref jumping{"jumping", 0};
inline constexpr FloatPref buttons{"buttons", 0};
inline constexpr FloatPref throwsToBasket{"throwsToBasket", 0};
inline constexpr FloatPref crashes{"crashes", 0};

struct KeyType {
  std::string key;
  PrefType type;
};

// Every key of the store with its type: the fixed keys and the per-level and
// per-ball families up to `ballCount` balls. Nothing else is ever written.
inline std::vector<KeyType> AllKeys(int ballCount) {
  std::vector<KeyType> keys;
  for (const IntPref& p : {selectedBall, ballSpeed, tiltSensitivity, control, sound, music, graphicsQuality,
                           autoGraphics, controlSelect, privacyConsent, ghost, firstStart, rateMeFinish, starsCollected,
                           checkpointCollected, checkpointActivated, explosions}) {
    keys.push_back({std::string(p.key), PrefType::Int});
  }
  for (const FloatPref& p : {coins, falls, jumping, buttons, throwsToBasket, crashes}) {
    keys.push_back({std::string(p.key), PrefType::Float});
  }
  keys.push_back({std::string(soundDefaultsWritten.key), PrefType::String});
  for (int level = 1; level <= levelCount; ++level) keys.push_back({LevelProgressKey(level), PrefType::Int});
  for (int ball = 0; ball < ballCount; ++ball) keys.push_back({BallOwnedKey(ball), PrefType::Int});
  return keys;
}

}  // namespace pref

}  // namespace qv
