/*
 * Fills the preference store with starting values in five separate blocks. Each block first looks
 * for one key and writes nothing when that key is there, so later launches leave the player's own
 * choices alone.
 */
#include "game/core/first_start.h"

#include "game/core/pref_keys.h"

namespace qv {

void FirstStart::OnCreate() {
  WriteProgressDefaults();
  WriteSoundDefaults();
  WriteGraphicsDefaults();
  WriteControlDefault();
  WritePrivacyDefault();
}

void FirstStart::WriteProgressDefaults() {
  if (pref::firstStart.Exists()) return;
  pref::ballSpeed.Set(pref::ballSpeed.defaultValue);
  pref::tiltSensitivity.Set(pref::tiltSensitivity.defaultValue);
  for (int ball = 0; ball < pref::firstOwnedBalls; ++ball) Prefs::SetInt(pref::BallOwnedKey(ball), 1);
  // A store that already opened or finished level 1 keeps its progress.
  const std::string firstLevel = pref::LevelProgressKey(1);
  if (Prefs::GetInt(firstLevel) == pref::levelLocked) Prefs::SetInt(firstLevel, pref::levelOpen);
  // The guard key goes in last, so the block counts as written only after its other values are
  // set.
  pref::firstStart.Set(pref::firstStart.defaultValue);
}

void FirstStart::WriteSoundDefaults() {
  if (pref::soundDefaultsWritten.Exists()) return;
  pref::sound.Set(pref::sound.defaultValue);
  pref::music.Set(pref::music.defaultValue);
  pref::soundDefaultsWritten.Set(pref::soundDefaultsWritten.defaultValue);
}

void FirstStart::WriteGraphicsDefaults() {
  // The quality setting is its own guard, so this block needs no extra marker key.
  if (pref::graphicsQuality.Exists()) return;
  pref::graphicsQuality.Set(pref::graphicsQuality.defaultValue);
  pref::autoGraphics.Set(pref::autoGraphics.defaultValue);
}

void FirstStart::WriteControlDefault() {
  if (!pref::control.Exists()) pref::control.Set(pref::control.defaultValue);
}

void FirstStart::WritePrivacyDefault() {
  if (!pref::privacyConsent.Exists()) pref::privacyConsent.Set(pref::privacyConsent.defaultValue);
}

}  // namespace qv
