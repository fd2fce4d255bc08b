/*
 * Forwards menu requests to whichever shell or service singleton handles them, looking it up
 * afresh on each call so that no pointer outlives a scene. Level progress is read straight from
 * the preferences instead and needs no manager.
 */
#include "game/menus/menu_calls.h"

#include "engine/audio/audio_listener.h"
#include "engine/tween/tweens.h"
#include "game/core/pref_keys.h"
#include "game/services/analytics_events.h"
#include "game/shell/audio_manager.h"
#include "game/shell/loading.h"

namespace qv::menu {

namespace {
// The lowest progress value of a finished level.
constexpr int finishedProgress = 2;
}  // namespace

void LoadLevel(int levelNum) {
  if (Loading* loading = Loading::Instance()) loading->LoadLevel(levelNum);
}

void PlayClick() {
  if (AudioManager* audio = AudioManager::Instance()) audio->Click();
}

void PlayMenuMusic() {
  if (AudioManager* audio = AudioManager::Instance()) audio->MenuMusic();
}

void FadeListenerVolume(float volume, float duration) {
  if (AudioManager* audio = AudioManager::Instance()) {
    audio->FadeListenerVolume(volume, duration, false);
    return;
  }
  // The one call here with a fallback: without an audio manager the listener is still faded, from
  // its present volume to the target.
  TweenFloat({}, [] { return AudioListener::volume(); }, [](float v) { AudioListener::SetVolume(v); }, volume,
             duration);
}

void ReportPlay() {
  if (AnalyticsEvents* analytics = AnalyticsEvents::Instance()) analytics->Play();
}

void ReportSelectedLevel(int levelNum) {
  if (AnalyticsEvents* analytics = AnalyticsEvents::Instance()) analytics->SelectedLevel(levelNum);
}

int LevelProgress(int levelNum) { return Prefs::GetInt(pref::LevelProgressKey(levelNum)); }

// Progress 1 is open but not finished, so it gives false; 2, 3 and 4 give true.
bool IsLevelFinished(int levelNum) { return LevelProgress(levelNum) >= finishedProgress; }

}  // namespace qv::menu
