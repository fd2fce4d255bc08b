#pragma once
// The persistent managers on an engine with the silent audio backend and the
// game's real sound bank, so tests can see what would sound.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/audio_output.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/silent_backend.h"
#include "engine/input/input_system.h"
#include "engine/platform/pref_system.h"
#include "game/core/game_manager.h"
#include "game/scenes/persistent_managers.h"
#include "game/shell/audio_manager.h"
#include "game/shell/sound_bank.h"
#include "support/engine_fixture.h"

namespace qv::testing {

class AudioManagerTest : public EngineTest {
 protected:
  AudioManagerTest() {
    engine->AddSystem<PrefSystem>();
    engine->AddSystem<InputSystem>(*engine);
    audio = &InstallAudio(*engine, AudioOutput::Silent);
    silent = dynamic_cast<SilentBackend*>(&audio->backend());
    // Synthesised once for the whole program; each engine gets copies.
    static const std::vector<AudioClip> bank = BuildSoundBank();
    for (const AudioClip& clip : bank) audio->RegisterClip(clip);
    BuildPersistentManagers(*engine);
    RunFrames(1);
    game = GameManager::Instance();
    manager = AudioManager::Instance();
    audio->cues().Take();
  }

  AudioSource& cueSource() { return *manager->_audioSource; }
  AudioSource& musicSource() { return *manager->_audioSourceMusic; }

  // Clips sounding now, oldest first, with "(paused)" after paused ones.
  std::vector<std::string> Sounding() const {
    std::vector<std::string> clips;
    for (const SilentVoice& voice : silent->Voices()) clips.push_back(voice.clip + (voice.paused ? " (paused)" : ""));
    return clips;
  }
  bool IsSounding(const std::string& clip) const {
    const auto voices = Sounding();
    return std::find(voices.begin(), voices.end(), clip) != voices.end();
  }
  // The record of the console's `print cues` since the last call.
  std::vector<std::string> Cues() { return audio->cues().Take(); }

  AudioSystem* audio = nullptr;
  SilentBackend* silent = nullptr;
  GameManager* game = nullptr;
  AudioManager* manager = nullptr;
};

}  // namespace qv::testing
