#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>

#include "engine/core/assert.h"

namespace qv {

float MidiToHertz(float note) { return 440.0f * std::exp2((note - 69.0f) / 12.0f); }

int SecondsToFrames(double seconds, int sampleRate) {
  return static_cast<int>(std::lround(seconds * sampleRate));
}

namespace {

float SourceSample(const AudioClip& source, int frame, int channel) {
  const auto base = static_cast<std::size_t>(frame) * static_cast<std::size_t>(source.channels);
  if (source.channels == 1) return source.samples[base];
  if (channel >= 0) return source.samples[base + static_cast<std::size_t>(channel)];
  return 0.5f * (source.samples[base] + source.samples[base + 1]);
}

}  // namespace

void MixInto(AudioClip& target, const AudioClip& source, double atSeconds, float gain) {
  QV_ASSERT(target.sampleRate == source.sampleRate, "mixing clips of different rates");
  const int offset = SecondsToFrames(atSeconds, target.sampleRate);
  const int frames = std::min(source.FrameCount(), target.FrameCount() - offset);
  for (int i = std::max(0, -offset); i < frames; ++i) {
    float* out =
        &target.samples[static_cast<std::size_t>(offset + i) * static_cast<std::size_t>(target.channels)];
    if (target.channels == 1) {
      out[0] += SourceSample(source, i, -1) * gain;
    } else {
      out[0] += SourceSample(source, i, 0) * gain;
      out[1] += SourceSample(source, i, 1) * gain;
    }
  }
}

float Peak(const AudioClip& clip) {
  float peak = 0;
  for (float sample : clip.samples) peak = std::max(peak, std::fabs(sample));
  return peak;
}

void ApplyGain(AudioClip& clip, float gain) {
  for (float& sample : clip.samples) sample *= gain;
}

void Normalize(AudioClip& clip, float peak) {
  const float current = Peak(clip);
  if (current > 0) ApplyGain(clip, peak / current);
}

void SoftClip(AudioClip& clip, float drive) {
  for (float& sample : clip.samples) sample = std::tanh(sample * drive);
}

void RemoveOffset(AudioClip& clip) {
  const int frames = clip.FrameCount();
  if (frames == 0) return;
  for (int c = 0; c < clip.channels; ++c) {
    double sum = 0;
    for (int i = 0; i < frames; ++i) sum += clip.samples[static_cast<std::size_t>(i * clip.channels + c)];
    const auto mean = static_cast<float>(sum / frames);
    for (int i = 0; i < frames; ++i) clip.samples[static_cast<std::size_t>(i * clip.channels + c)] -= mean;
  }
}

void FadeEdges(AudioClip& clip, float fadeInSeconds, float fadeOutSeconds) {
  const int frames = clip.FrameCount();
  const int fadeIn = std::min(frames, SecondsToFrames(fadeInSeconds, clip.sampleRate));
  const int fadeOut = std::min(frames, SecondsToFrames(fadeOutSeconds, clip.sampleRate));
  for (int i = 0; i < frames; ++i) {
    float level = 1;
    if (i < fadeIn) level = static_cast<float>(i) / static_cast<float>(fadeIn);
    // The last frame lands exactly on silence.
    if (i >= frames - fadeOut) level *= static_cast<float>(frames - 1 - i) / static_cast<float>(fadeOut);
    for (int c = 0; c < clip.channels; ++c)
      clip.samples[static_cast<std::size_t>(i * clip.channels + c)] *= level;
  }
}

void FoldLoopTail(AudioClip& clip, int loopFrames) {
  QV_ASSERT(loopFrames > 0 && loopFrames <= clip.FrameCount(), "the loop must lie within the clip");
  const auto loopSamples = static_cast<std::size_t>(loopFrames) * static_cast<std::size_t>(clip.channels);
  for (std::size_t i = loopSamples; i < clip.samples.size(); ++i)
    clip.samples[i % loopSamples] += clip.samples[i];
  clip.samples.resize(loopSamples);
}

void CrossfadeLoop(AudioClip& clip, int loopFrames) {
  const int overhang = clip.FrameCount() - loopFrames;
  QV_ASSERT(loopFrames > 0 && overhang >= 0 && overhang <= loopFrames, "the overhang must fit in the loop");
  const int channels = clip.channels;
  for (int i = 0; i < overhang; ++i) {
    const float share = (static_cast<float>(i) + 0.5f) / static_cast<float>(overhang);
    const float fadeIn = std::sin(share * 0.5f * 3.14159265f), fadeOut = std::cos(share * 0.5f * 3.14159265f);
    for (int c = 0; c < channels; ++c) {
      float& head = clip.samples[static_cast<std::size_t>(i * channels + c)];
      const float tail = clip.samples[static_cast<std::size_t>((loopFrames + i) * channels + c)];
      head = head * fadeIn + tail * fadeOut;
    }
  }
  clip.samples.resize(static_cast<std::size_t>(loopFrames) * static_cast<std::size_t>(channels));
}

}  // namespace qv
