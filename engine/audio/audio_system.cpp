#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/assert.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace qv {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
  QV_ASSERT(backend_, "the audio system needs a backend");
}

AudioSystem::~AudioSystem() {
  for (const Voice& voice : voices_) backend_->Stop(voice.id);
}

// ---- Clips -------------------------------------------------------------------

void AudioSystem::RegisterClip(AudioClip clip) {
  QV_ASSERT(!clip.name.empty(), "a clip needs a name");
  QV_ASSERT(!clips_.count(clip.name), "each clip is registered once");
  const auto [it, added] = clips_.emplace(clip.name, std::move(clip));
  backend_->PrepareClip(it->second);
}

const AudioClip* AudioSystem::FindClip(std::string_view name) const {
  const auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : &it->second;
}

std::vector<std::string> AudioSystem::ClipNames() const {
  std::vector<std::string> names;
  for (const auto& [name, clip] : clips_) names.push_back(name);
  return names;
}

void AudioSystem::SetListenerVolume(float volume) { listenerVolume_ = std::clamp(volume, 0.0f, 1.0f); }

// ---- Sources -----------------------------------------------------------------

void AudioSystem::Play(AudioSource& source) {
  if (source.clip.empty()) return;
  const AudioClip* clip = ClipForPlay(source, source.clip);
  if (!clip) return;
  std::erase_if(voices_, [&](const Voice& v) {
    if (!v.main || !Owns(source, v)) return false;
    backend_->Stop(v.id);
    return true;
  });
  StartVoice(source, *clip, source.loop, true, 1);
  cues_.Add((source.loop ? "music " : "cue ") + source.clip);
}

void AudioSystem::PlayOneShot(AudioSource& source, std::string_view clipName, float volumeScale) {
  const AudioClip* clip = ClipForPlay(source, clipName);
  if (!clip) return;
  StartVoice(source, *clip, false, false, std::max(volumeScale, 0.0f));
  cues_.Add("cue " + clip->name);
}

void AudioSystem::Stop(AudioSource& source) {
  bool sounded = false;
  std::erase_if(voices_, [&](const Voice& v) {
    if (!Owns(source, v)) return false;
    sounded = sounded || Sounding(v);
    backend_->Stop(v.id);
    return true;
  });
  if (sounded) NoteOperation(source, "stop");
}

void AudioSystem::Pause(AudioSource& source) {
  bool paused = false;
  for (Voice& v : voices_) {
    if (!Owns(source, v) || v.paused || !Sounding(v)) continue;
    backend_->Pause(v.id);
    v.paused = paused = true;
  }
  if (paused) NoteOperation(source, "pause");
}

void AudioSystem::Resume(AudioSource& source) {
  bool resumed = false;
  for (Voice& v : voices_) {
    if (!Owns(source, v) || !v.paused || !Sounding(v)) continue;
    backend_->Resume(v.id);
    v.paused = false;
    resumed = true;
  }
  if (resumed) NoteOperation(source, "resume");
}

bool AudioSystem::IsPlaying(const AudioSource& source) const {
  return std::any_of(voices_.begin(), voices_.end(),
                     [&](const Voice& v) { return Owns(source, v) && !v.paused && Sounding(v); });
}

double AudioSystem::Time(const AudioSource& source) const {
  for (const Voice& v : voices_) {
    if (v.main && Owns(source, v)) return backend_->Position(v.id);
  }
  return 0;
}

// ---- Frame -------------------------------------------------------------------

void AudioSystem::EndFrame() {
  std::erase_if(voices_, [this](const Voice& v) {
    if (Sounding(v) && ObjectRegistry::Resolve(v.owner)) return false;
    // A source that went without a word (its object freed) must not keep sounding.
    backend_->Stop(v.id);
    return true;
  });
  for (const Voice& v : voices_) {
    const auto* source = static_cast<const AudioSource*>(ObjectRegistry::Resolve(v.owner));
    backend_->SetVolume(v.id, EffectiveVolume(*source, v));
  }
  cues_.WatchListenerVolume(listenerVolume_);
}

// ---- Helpers -----------------------------------------------------------------

const AudioClip* AudioSystem::ClipForPlay(const AudioSource& source, std::string_view name) const {
  const AudioClip* clip = FindClip(name);
  if (!clip) {
    Log::Warning("audio: the source on \"" + source.gameObject().name() + "\" asks for clip \"" +
                 std::string(name) + "\", which is not registered");
  }
  return clip;
}

void AudioSystem::StartVoice(AudioSource& source, const AudioClip& clip, bool loop, bool main,
                             float volumeScale) {
  const Voice& voice = voices_.emplace_back(Voice{nextVoice_++, source.Id(), main, false, volumeScale});
  backend_->Start(voice.id, clip, loop, EffectiveVolume(source, voice));
}

float AudioSystem::EffectiveVolume(const AudioSource& source, const Voice& voice) const {
  if (source.mute) return 0;
  return std::clamp(std::clamp(source.volume, 0.0f, 1.0f) * voice.volumeScale * listenerVolume_, 0.0f, 1.0f);
}

bool AudioSystem::Owns(const AudioSource& source, const Voice& voice) const {
  return voice.owner == source.Id();
}

void AudioSystem::NoteOperation(const AudioSource& source, std::string_view operation) {
  const std::string name = source.clip.empty() ? "none" : source.clip;
  cues_.Add((source.loop ? "music-" : "cue-") + std::string(operation) + " " + name);
}

void AudioSystem::CountHeld(Holdings& held) const {
  held["audio.clips"] = clips_.size();
  held["audio.voices"] = voices_.size();
  held["audio.cueLines"] = cues_.size();
  backend_->CountHeld(held);
}

}  // namespace qv
