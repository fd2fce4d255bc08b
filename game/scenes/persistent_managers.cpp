#include "game/scenes/persistent_managers.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "game/core/first_start.h"
#include "game/core/game_manager.h"
#include "game/services/analytics_events.h"
#include "game/shell/audio_manager.h"
#include "game/shell/sound_bank.h"

namespace qv {

namespace {

// The bank is registered once per run; the audio system makes what is heard.
void RegisterSoundBank(Engine& engine) {
  AudioSystem* audio = engine.GetSystem<AudioSystem>();
  if (!audio || audio->FindClip(SoundBankContents().front().name)) return;
  audio->RegisterClips(SoundBankRecipes());
}

AudioSource& AddSource(Engine& engine, const char* name, Transform& parent, bool loop) {
  AudioSource* source = engine.CreateObject(name, &parent).AddComponent<AudioSource>();
  source->loop = loop;
  source->playOnEnable = false;
  return *source;
}

void BuildAudioManager(Engine& engine) {
  GameObject& object = engine.CreateObject("AudioManager");
  AudioManager* manager = object.AddComponent<AudioManager>();
  manager->_audioSource = &AddSource(engine, "Sound", object.transform(), false);
  manager->_audioSourceMusic = &AddSource(engine, "Music", object.transform(), true);
}

}  // namespace

void BuildPersistentManagers(Engine& engine) {
  RegisterSoundBank(engine);
  BatchScope batch(engine);
  engine.CreateObject("FirstStart").AddComponent<FirstStart>();
  engine.CreateObject("GameManager").AddComponent<GameManager>();
  BuildAudioManager(engine);
  GameObject& analytics = engine.CreateObject("AnalyticsEvents");
  analytics.AddComponent<AnalyticsEvents>();
  // Reached through its Instance from every scene; a later copy (built
  // while the first still serves) stays in its scene without taking over.
  if (AnalyticsEvents::Instance() == nullptr) engine.DontDestroyOnLoad(analytics);
}

}  // namespace qv
