/*
 * Plays nothing, but works out from the clock which voices would be sounding. Start stores a voice
 * with its clip's length and a running timer, and Pause and Resume act on that timer. Other calls
 * find voices through FindSounding, which hides the ended ones, so stopping or changing an ended
 * voice does nothing. The entries themselves are dropped at the next Start.
 */
#include "engine/audio/silent_backend.h"

#include <algorithm>
#include <utility>

#include "engine/audio/audio_clip.h"
#include "engine/core/assert.h"

namespace qv {

SilentBackend::SilentBackend(std::function<double()> clock) : clock_(std::move(clock)) {
  QV_ASSERT(clock_, "the silent backend needs a clock");
}

// Nothing needs preparing, as Start takes the name and length straight from the clip it is given.
void SilentBackend::PrepareClip(const AudioClip& /*clip*/) {}

void SilentBackend::Start(VoiceId voice, const AudioClip& clip, bool loop, float volume) {
  DropEnded();
  QV_ASSERT(!FindSounding(voice), "voice ids are not reused");
  Voice& started = voices_.emplace_back(Voice{voice, clip.name, clip.Length(), loop, volume, {}});
  started.timer.Start(clock_());
}

void SilentBackend::Stop(VoiceId voice) {
  Voice* found = FindSounding(voice);
  if (!found) return;
  voices_.erase(voices_.begin() + (found - voices_.data()));
}

void SilentBackend::Pause(VoiceId voice) {
  Voice* found = FindSounding(voice);
  if (!found || found->timer.paused()) return;
  found->timer.Pause(clock_());
}

void SilentBackend::Resume(VoiceId voice) {
  Voice* found = FindSounding(voice);
  if (!found || !found->timer.paused()) return;
  found->timer.Resume(clock_());
}

void SilentBackend::SetVolume(VoiceId voice, float volume) {
  Voice* found = FindSounding(voice);
  if (!found || found->volume == volume) return;
  found->volume = volume;
}

// Counts stored entries, so voices that have ended are included until the next Start drops them.
void SilentBackend::CountHeld(Holdings& held) const {
  held["audio.silent.voices"] = voices_.size();
}

bool SilentBackend::IsSounding(VoiceId voice) const { return FindSounding(voice) != nullptr; }

double SilentBackend::Position(VoiceId voice) const {
  const Voice* found = FindSounding(voice);
  return found ? found->timer.Position(clock_(), found->length, found->loop) : 0.0;
}

std::vector<SilentVoice> SilentBackend::Voices() const {
  std::vector<SilentVoice> sounding;
  for (const Voice& v : voices_) {
    if (HasEnded(v)) continue;
    sounding.push_back({v.id, v.clip, v.loop, v.timer.paused(), v.volume, Position(v.id)});
  }
  return sounding;
}

const SilentBackend::Voice* SilentBackend::FindSounding(VoiceId voice) const {
  for (const Voice& v : voices_) {
    if (v.id == voice) return HasEnded(v) ? nullptr : &v;
  }
  return nullptr;
}

SilentBackend::Voice* SilentBackend::FindSounding(VoiceId voice) {
  return const_cast<Voice*>(std::as_const(*this).FindSounding(voice));
}

// The end is inclusive: a one-shot of 1.5 seconds still sounds at 1.49 elapsed and has ended at
// 1.5. A looping voice lasts until Stop.
bool SilentBackend::HasEnded(const Voice& voice) const {
  return !voice.loop && voice.timer.Elapsed(clock_()) >= voice.length;
}

void SilentBackend::DropEnded() {
  std::erase_if(voices_, [this](const Voice& v) { return HasEnded(v); });
}

}  // namespace qv
