#pragma once
// The engine's audio: the clips registered by name at start-up, the voices of
// every audio source, the listener volume, and the record of cues for the
// console. Installed on the engine by InstallAudio (audio_output.h); sources
// reach it through their engine. Owns its backend.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/clip_maker.h"
#include "engine/audio/cue_record.h"
#include "engine/core/engine.h"

namespace qv {

class AudioSource;

class AudioSystem : public EngineSystem {
 public:
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // ---- Clips ---------------------------------------------------------------
  // Once per name, before sources play it; the system keeps the clip.
  void RegisterClip(AudioClip clip);
  // Clips the system makes itself, only where and when they are heard. A
  // backend that plays nothing gets their names and lengths, so a silent run
  // makes only the short clips (to learn their length) and keeps no samples.
  // One that plays gets the short clips now, made side by side, and the long
  // loops once the first frame is drawn, made in the background (ClipMaker)
  // and, at the latest, when a source first asks for one. Either way the
  // system keeps only their shapes once the backend has its copy.
  void RegisterClips(std::vector<ClipRecipe> recipes);
  // Every registered clip has reached the backend.
  bool AllClipsMade() const { return !maker_ && pendingRecipes_.empty(); }
  const AudioClip* FindClip(std::string_view name) const;
  std::vector<std::string> ClipNames() const;

  // ---- Listener ------------------------------------------------------------
  // Scales everything that sounds; kept within 0 … 1.
  float listenerVolume() const { return listenerVolume_; }
  void SetListenerVolume(float volume);

  AudioBackend& backend() const { return *backend_; }
  CueRecord& cues() { return cues_; }

  // ---- For AudioSource -----------------------------------------------------
  // Restarts the source's own clip (one-shots carry on).
  void Play(AudioSource& source);
  void PlayOneShot(AudioSource& source, std::string_view clipName, float volumeScale);
  // Stop ends the clip and every one-shot; Pause and Resume act on both.
  void Stop(AudioSource& source);
  void Pause(AudioSource& source);
  void Resume(AudioSource& source);
  // Something of the source sounds and is not paused.
  bool IsPlaying(const AudioSource& source) const;
  // Seconds into the source's own clip; 0 when it is not sounding.
  double Time(const AudioSource& source) const;

  // Drops the voices that ended and brings every volume up to date.
  void EndFrame() override;
  void CountHeld(Holdings& held) const override;

 private:
  struct Voice {
    VoiceId id;
    ObjectId owner;
    bool main;  // the source's own clip, not a one-shot
    bool paused;
    float volumeScale;
  };

  const AudioClip* ClipForPlay(const AudioSource& source, std::string_view name) const;
  // Hands a clip made from a recipe to the backend, keeping its shape.
  void Adopt(AudioClip made);
  void MakeNow(std::string_view name);
  void CollectMadeClips();
  void StartVoice(AudioSource& source, const AudioClip& clip, bool loop, bool main, float volumeScale);
  float EffectiveVolume(const AudioSource& source, const Voice& voice) const;
  bool Sounding(const Voice& voice) const { return backend_->IsSounding(voice.id); }
  bool Owns(const AudioSource& source, const Voice& voice) const;
  void NoteOperation(const AudioSource& source, std::string_view operation);

  std::unique_ptr<AudioBackend> backend_;
  std::map<std::string, AudioClip, std::less<>> clips_;
  std::vector<ClipRecipe> pendingRecipes_;  // for the maker, which starts after the first frame
  std::unique_ptr<ClipMaker> maker_;
  std::vector<Voice> voices_;
  VoiceId nextVoice_ = 1;
  float listenerVolume_ = 1;
  CueRecord cues_;
};

}  // namespace qv
