/*
 * Plays clips through SDL_mixer's one global device. Open starts SDL audio and the device and
 * sizes the channel table; PrepareClip turns a clip into a chunk stored by name, which Start looks
 * up and plays on a free channel. `voices_` lists the voices holding a channel and
 * `channelVoices_` gives the voice id on each channel, so the two must change together. A voice
 * that plays out keeps its entries until the next Start sweeps them up, which is why IsSounding
 * asks the mixer itself.
 */
#include "engine/audio/mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio/audio_clip.h"
#include "engine/audio/wav_writer.h"
#include "engine/core/assert.h"
#include "engine/core/log.h"

namespace qv {

namespace {

constexpr int outputRate = 44100;
constexpr int outputChannels = 2;
// At 44100 frames a second, one buffer lasts about 23 ms.
constexpr int bufferFrames = 1024;
constexpr int initialChannels = 16;

// SDL_mixer keeps one global device; two backends would fight over it.
bool deviceOpen = false;

int MixerVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<MixerBackend> MixerBackend::Open(std::function<double()> clock, std::string& error) {
  QV_ASSERT(!deviceOpen, "one mixer backend at a time");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("SDL audio cannot start: ") + SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudio(outputRate, MIX_DEFAULT_FORMAT, outputChannels, bufferFrames) != 0) {
    error = std::string("the sound device cannot be opened: ") + Mix_GetError();
    // Undoes the subsystem start above, so that a failed Open leaves nothing running.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  deviceOpen = true;
  std::unique_ptr<MixerBackend> backend(new MixerBackend(std::move(clock)));
  // Sized by what the mixer reports it allocated, not by what was asked for, so each table index
  // is a real channel.
  backend->channelVoices_.assign(static_cast<std::size_t>(Mix_AllocateChannels(initialChannels)), 0);
  return backend;
}

MixerBackend::MixerBackend(std::function<double()> clock) : clock_(std::move(clock)) {}

MixerBackend::~MixerBackend() {
  // Channels must let go of the chunks before they are freed.
  Mix_HaltChannel(-1);
  for (auto& [name, chunk] : chunks_) Mix_FreeChunk(chunk.chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  deviceOpen = false;
}

namespace {

// The device's own format (16-bit samples, interleaved channels) made
// straight from the clip's floats, for a chunk that plays them as they are.
std::vector<std::int16_t> DeviceSamples(const AudioClip& clip, int deviceChannels) {
  const int frames = clip.FrameCount();
  std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * static_cast<std::size_t>(deviceChannels));
  for (int i = 0; i < frames; ++i) {
    for (int c = 0; c < deviceChannels; ++c) {
      // The channel index stops at the clip's last one, so a mono clip feeds both sides of a
      // stereo device.
      const float sample = clip.samples[static_cast<std::size_t>(i * clip.channels + std::min(c, clip.channels - 1))];
      out[static_cast<std::size_t>(i * deviceChannels + c)] = ToPcm16(sample);
    }
  }
  return out;
}

}  // namespace

void MixerBackend::PrepareClip(const AudioClip& clip) {
  if (clip.Empty()) return;
  Mix_Chunk* chunk = nullptr;
  std::vector<std::int16_t> samples;
  int rate = 0, channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&rate, &format, &channels) != 0 && rate == clip.sampleRate && format == AUDIO_S16SYS &&
      (channels == 1 || channels == 2)) {
    // One copy, in the device's format, which the chunk plays from.
    samples = DeviceSamples(clip, channels);
    // This call does not copy the samples: the chunk points into the vector, which must therefore
    // live as long as the chunk does.
    chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(samples.data()),
                              static_cast<Uint32>(samples.size() * sizeof(std::int16_t)));
  } else {
    // The mixer converts the data to the device's format into a chunk of
    // its own, so the encoded bytes can go once it returns.
    const std::vector<std::uint8_t> wav = EncodeWav(clip);
    SDL_RWops* stream = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
    chunk = stream ? Mix_LoadWAV_RW(stream, 1) : nullptr;
  }
  if (!chunk) {
    Log::Warning("audio: the mixer cannot load clip \"" + clip.name + "\": " + Mix_GetError());
    return;
  }
  // The old chunk goes only now that the new one has loaded, so a failed load leaves the earlier
  // sound playable.
  Release(clip.name);
  // Moving the vector hands over its buffer without relocating it, so the chunk's pointer into the
  // samples stays good.
  chunks_[clip.name] = {chunk, std::move(samples)};
}

void MixerBackend::Release(const std::string& clip) {
  const auto old = chunks_.find(clip);
  if (old == chunks_.end()) return;
  // A channel still playing the old chunk must let go of it first.
  for (const Voice& v : voices_) {
    // Only the channel is halted here. The voice stays listed, reads as ended, and is removed by
    // the next ReleaseEndedChannels.
    if (Mix_GetChunk(v.channel) == old->second.chunk) Mix_HaltChannel(v.channel);
  }
  Mix_FreeChunk(old->second.chunk);
  chunks_.erase(old);
}

void MixerBackend::Start(VoiceId voice, const AudioClip& clip, bool loop, float volume) {
  // Runs before FreeChannel, so that channels whose sounds have played out are used again before
  // more are allocated.
  ReleaseEndedChannels();
  const auto chunk = chunks_.find(clip.name);
  if (chunk == chunks_.end()) return;  // nothing to hear; the voice reads as ended
  const int channel = FreeChannel();
  if (Mix_PlayChannel(channel, chunk->second.chunk, loop ? -1 : 0) < 0) {
    Log::Warning("audio: clip \"" + clip.name + "\" cannot play: " + Mix_GetError());
    return;
  }
  Mix_Volume(channel, MixerVolume(volume));
  // Recorded only after the mixer has accepted the chunk; on the failure path above, the channel
  // remains marked free.
  channelVoices_[static_cast<std::size_t>(channel)] = voice;
  Voice& started = voices_.emplace_back(Voice{voice, channel, clip.Length(), loop, {}});
  started.timer.Start(clock_());
}

void MixerBackend::Stop(VoiceId voice) {
  const Voice* found = FindVoice(voice);
  if (!found) return;
  Mix_HaltChannel(found->channel);
  Release(voice);
}

void MixerBackend::Pause(VoiceId voice) {
  Voice* found = FindVoice(voice);
  if (!found || found->timer.paused()) return;
  Mix_Pause(found->channel);
  found->timer.Pause(clock_());
}

void MixerBackend::Resume(VoiceId voice) {
  Voice* found = FindVoice(voice);
  if (!found || !found->timer.paused()) return;
  Mix_Resume(found->channel);
  found->timer.Resume(clock_());
}

void MixerBackend::SetVolume(VoiceId voice, float volume) {
  if (const Voice* found = FindVoice(voice)) Mix_Volume(found->channel, MixerVolume(volume));
}

bool MixerBackend::IsSounding(VoiceId voice) const {
  const Voice* found = FindVoice(voice);
  // A paused channel still counts as playing for the mixer.
  return found && Mix_Playing(found->channel) != 0;
}

double MixerBackend::Position(VoiceId voice) const {
  // An ended voice may still be listed with its timer, so the mixer is asked first and such a
  // voice reads as 0.
  if (!IsSounding(voice)) return 0;
  const Voice* found = FindVoice(voice);
  return found->timer.Position(clock_(), found->length, found->loop);
}

const MixerBackend::Voice* MixerBackend::FindVoice(VoiceId voice) const {
  for (const Voice& v : voices_) {
    if (v.id == voice) return &v;
  }
  return nullptr;
}

MixerBackend::Voice* MixerBackend::FindVoice(VoiceId voice) {
  // Casting const away is legal because this overload runs on a non-const object.
  return const_cast<Voice*>(std::as_const(*this).FindVoice(voice));
}

void MixerBackend::ReleaseEndedChannels() {
  // The ids are gathered first because Release erases from `voices_`, which would upset a loop
  // still walking it.
  std::vector<VoiceId> ended;
  for (const Voice& v : voices_) {
    if (Mix_Playing(v.channel) == 0) ended.push_back(v.id);
  }
  for (VoiceId id : ended) Release(id);
}

int MixerBackend::FreeChannel() {
  // Id 0 marks a free channel, so a real voice must never carry it. When all 16 channels are
  // taken, the count doubles to 32 and the first new channel, 16, is returned.
  const auto free = std::find(channelVoices_.begin(), channelVoices_.end(), VoiceId{0});
  if (free != channelVoices_.end()) return static_cast<int>(free - channelVoices_.begin());
  const int first = channelCount();
  channelVoices_.resize(static_cast<std::size_t>(Mix_AllocateChannels(first * 2)), 0);
  QV_ASSERT(channelCount() > first, "the mixer gave no more channels");
  return first;
}

void MixerBackend::Release(VoiceId voice) {
  const Voice* found = FindVoice(voice);
  if (!found) return;
  // The channel must be read before the erase, which shifts later voices down and makes pointers
  // from FindVoice stale.
  channelVoices_[static_cast<std::size_t>(found->channel)] = 0;
  voices_.erase(voices_.begin() + (found - voices_.data()));
}

}  // namespace qv
