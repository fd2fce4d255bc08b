/*
 * Keeps the registered clips and a list of voices, each tied to its source by object id, and turns
 * the sources' requests into backend calls. A clip's samples pass through to the backend and, when
 * made from a recipe, are dropped here afterwards. Long clips wait as pending recipes until the
 * first EndFrame or the first voice started, whichever comes first, and a ClipMaker then makes
 * them. EndFrame also collects finished clips, removes dead voices and refreshes volumes, so it
 * has to run each frame.
 */
#include "engine/audio/audio_system.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/assert.h"
#include "engine/core/log.h"
#include "engine/core/parallel_for.h"
#include "engine/scene/game_object.h"

namespace qv {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
  QV_ASSERT(backend_, "the audio system needs a backend");
}

AudioSystem::~AudioSystem() {
  for (const Voice& voice : voices_) backend_->Stop(voice.id);
  maker_.reset();
}

// ---- Clips -------------------------------------------------------------------

void AudioSystem::RegisterClip(AudioClip clip) {
  QV_ASSERT(!clip.name.empty(), "a clip needs a name");
  QV_ASSERT(!clips_.count(clip.name), "each clip is registered once");
  // The key is copied from the name before the clip is moved, because a pair builds its first
  // member first.
  const auto [it, added] = clips_.emplace(clip.name, std::move(clip));
  backend_->PrepareClip(it->second);
}

void AudioSystem::RegisterClips(std::vector<ClipRecipe> recipes) {
  const bool audible = backend_->PlaysSamples();
  // Points into `recipes`, which must not grow or shrink until the clips are made.
  std::vector<ClipRecipe*> makeNow;
  for (ClipRecipe& recipe : recipes) {
    QV_ASSERT(!recipe.name.empty() && !clips_.count(recipe.name), "each clip is registered once, by name");
    if (recipe.frames > 0) {
      AudioClip shape(recipe.name, 0, recipe.channels, recipe.sampleRate);
      // Built with 0 seconds, the shape holds no samples and takes its length from the recipe. It
      // can be found by name at once, even while its sound is still to be made.
      shape.framesWithoutSamples = recipe.frames;
      if (!audible) backend_->PrepareClip(shape);
      clips_.emplace(recipe.name, std::move(shape));
      if (audible) pendingRecipes_.push_back(std::move(recipe));
    } else {
      makeNow.push_back(&recipe);
    }
  }
  std::vector<AudioClip> made(makeNow.size());
  // Each call writes only its own slot of `made`, so no lock is needed; the backend and the map
  // are touched afterwards, on the calling thread. The recipe's name replaces whatever name the
  // maker gave, since it becomes the key.
  ParallelFor(static_cast<int>(makeNow.size()), [&](int i) {
    const ClipRecipe& recipe = *makeNow[static_cast<std::size_t>(i)];
    made[static_cast<std::size_t>(i)] = recipe.make();
    made[static_cast<std::size_t>(i)].name = recipe.name;
  });
  for (AudioClip& clip : made) {
    backend_->PrepareClip(clip);
    clip.DropSamples();
    clips_.emplace(clip.name, std::move(clip));
  }
#if defined(__GLIBC__)
  // The clips were made in the worker threads' heaps, which keep what they freed.
  if (!made.empty()) malloc_trim(0);
#endif
}

// Writes into the existing map entry instead of replacing it, so pointers from FindClip stay
// valid; StartVoice relies on this while it holds a clip. The backend must get the samples before
// they are dropped, and the length must match what FrameCount has been answering from the recipe.
void AudioSystem::Adopt(AudioClip made) {
  const auto it = clips_.find(made.name);
  QV_ASSERT(it != clips_.end(), "a made clip was registered");
  QV_ASSERT(made.FrameCount() == it->second.FrameCount(), "a recipe makes the length it declares");
  backend_->PrepareClip(made);
  made.DropSamples();
  it->second = std::move(made);
}

void AudioSystem::CollectMadeClips() {
  if (!maker_) return;
  for (AudioClip& clip : maker_->TakeFinished()) Adopt(std::move(clip));
  if (!maker_->Done()) return;
  // With the maker gone and no recipes pending, AllClipsMade turns true and StartVoice stops
  // calling MakeNow.
  maker_.reset();
#if defined(__GLIBC__)
  // Making the loops on many threads left free memory in each thread's heap.
  malloc_trim(0);
#endif
}

void AudioSystem::MakeNow(std::string_view name) {
  // A sound wanted before the first EndFrame starts the maker early. The exchange empties the
  // pending list, so the recipes are handed over once.
  if (!maker_ && !pendingRecipes_.empty()) maker_ = std::make_unique<ClipMaker>(std::exchange(pendingRecipes_, {}));
  if (!maker_) return;
  for (AudioClip& clip : maker_->TakeWith(name)) Adopt(std::move(clip));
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
  // Looked up before the old voice is stopped, so an unregistered name leaves the current sound
  // playing.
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
  // Sounding has to be asked before the backend stops the voice. Only a stop that silenced
  // something is noted, so a source that is disabled and then destroyed leaves one line.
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
    // Skipping voices already paused keeps a repeated Pause from adding another cue line.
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
  // Play removes the source's earlier main voice, so the first match is the only one.
  for (const Voice& v : voices_) {
    if (v.main && Owns(source, v)) return backend_->Position(v.id);
  }
  return 0;
}

// ---- Frame -------------------------------------------------------------------

void AudioSystem::EndFrame() {
  // The first frame is on the screen: now the long loops can be made.
  if (!maker_ && !pendingRecipes_.empty()) maker_ = std::make_unique<ClipMaker>(std::exchange(pendingRecipes_, {}));
  CollectMadeClips();
  std::erase_if(voices_, [this](const Voice& v) {
    if (Sounding(v) && ObjectRegistry::Resolve(v.owner)) return false;
    // A source that went without a word (its object freed) must not keep sounding.
    backend_->Stop(v.id);
    return true;
  });
  // The owner is used without a null check because the erase above removed each voice whose owner
  // no longer resolves.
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
  // The backend needs the samples before Start, so this may wait for the clip to be made. `clip`
  // refers to the map entry and stays good while it is filled in.
  if (maker_ || !pendingRecipes_.empty()) MakeNow(clip.name);
  const Voice& voice = voices_.emplace_back(Voice{nextVoice_++, source.Id(), main, false, volumeScale});
  backend_->Start(voice.id, clip, loop, EffectiveVolume(source, voice));
}

// The source's volume is clamped before scaling: a volume of 5 with scale 0.5 and listener 1 gives
// 0.5, not 1. A scale of 3 on volume 0.5 gives 1.5, cut to 1. A muted voice runs on at 0, so
// unmuting picks it up further along.
float AudioSystem::EffectiveVolume(const AudioSource& source, const Voice& voice) const {
  if (source.mute) return 0;
  return std::clamp(std::clamp(source.volume, 0.0f, 1.0f) * voice.volumeScale * listenerVolume_, 0.0f, 1.0f);
}

bool AudioSystem::Owns(const AudioSource& source, const Voice& voice) const {
  return voice.owner == source.Id();
}

// Names the source's own clip even when only one-shots were affected: a non-looping source without
// a clip notes "cue-stop none".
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
