/*
 * Does whole-clip arithmetic on interleaved float samples, in place on the caller's clip. Peak,
 * ApplyGain, SoftClip and RemoveOffset cut the samples into stretches that go through ParallelFor;
 * each stretch writes only its own samples or its own result slot, so no lock is needed, and
 * partial results are combined afterwards. Mixing, edge fades and loop folding run as plain loops
 * on the calling thread.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/parallel_for.h"
#include "engine/core/assert.h"

namespace qv {

// Twelve notes double the frequency: note 81 gives 440 * 2 = 880 Hz, and note 57 gives 220 Hz.
float MidiToHertz(float note) { return 440.0f * std::exp2((note - 69.0f) / 12.0f); }

int SecondsToFrames(double seconds, int sampleRate) {
  return static_cast<int>(std::lround(seconds * sampleRate));
}

namespace {

// Whole-clip passes over long clips (the music runs to millions of samples)
// work through stretches of this many samples side by side. A multiple of
// every channel count, so a stretch starts on a frame.
constexpr std::size_t passSamples = std::size_t{1} << 18;

// Rounds up, so a partial last stretch counts: 600000 samples make three stretches, the last
// holding 75712. An empty clip makes none.
int StretchCount(const AudioClip& clip) {
  return static_cast<int>((clip.samples.size() + passSamples - 1) / passSamples);
}

// Calls work(first, last) for consecutive stretches of the clip's samples.
template <typename Work>
void InStretches(const AudioClip& clip, const Work& work) {
  const std::size_t size = clip.samples.size();
  ParallelFor(StretchCount(clip), [&](int stretch) {
    const std::size_t first = static_cast<std::size_t>(stretch) * passSamples;
    work(stretch, first, std::min(size, first + passSamples));
  });
}

// A negative `channel` asks for the average of both sides; a mono source ignores the argument.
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
  // Counts in source frames, limited by the room left in the target: 300 frames placed at frame
  // 900 of 1000 mix only 100. With a negative offset of -100, the loop starts at source frame 100,
  // which lands on target frame 0.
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
  std::vector<float> peaks(static_cast<std::size_t>(StretchCount(clip)), 0.0f);
  InStretches(clip, [&](int stretch, std::size_t first, std::size_t last) {
    float peak = 0;
    for (std::size_t i = first; i < last; ++i) peak = std::max(peak, std::fabs(clip.samples[i]));
    peaks[static_cast<std::size_t>(stretch)] = peak;
  });
  float peak = 0;
  for (float stretchPeak : peaks) peak = std::max(peak, stretchPeak);
  return peak;
}

void ApplyGain(AudioClip& clip, float gain) {
  InStretches(clip, [&](int, std::size_t first, std::size_t last) {
    for (std::size_t i = first; i < last; ++i) clip.samples[i] *= gain;
  });
}

void Normalize(AudioClip& clip, float peak) {
  const float current = Peak(clip);
  // A silent or empty clip has a peak of 0 and is left alone, which avoids a division by zero.
  if (current > 0) ApplyGain(clip, peak / current);
}

void SoftClip(AudioClip& clip, float drive) {
  InStretches(clip, [&](int, std::size_t first, std::size_t last) {
    // The drive multiplies before the curve bends: at a drive of 1, a sample of 0.1 becomes about
    // 0.0997 and one of 2 about 0.964.
    for (std::size_t i = first; i < last; ++i) clip.samples[i] = std::tanh(clip.samples[i] * drive);
  });
}

void RemoveOffset(AudioClip& clip) {
  const int frames = clip.FrameCount();
  if (frames == 0) return;
  const bool stereo = clip.channels == 2;
  // Sums per stretch, added up in stretch order: the same mean on every run.
  std::vector<double> sums(static_cast<std::size_t>(StretchCount(clip)) * 2, 0.0);
  InStretches(clip, [&](int stretch, std::size_t first, std::size_t last) {
    double left = 0, right = 0;
    if (stereo) {
      for (std::size_t i = first; i < last; i += 2) {
        left += clip.samples[i];
        right += clip.samples[i + 1];
      }
    } else {
      for (std::size_t i = first; i < last; ++i) left += clip.samples[i];
    }
    sums[static_cast<std::size_t>(stretch) * 2] = left;
    sums[static_cast<std::size_t>(stretch) * 2 + 1] = right;
  });
  double left = 0, right = 0;
  for (std::size_t i = 0; i < sums.size(); i += 2) {
    left += sums[i];
    right += sums[i + 1];
  }
  const auto leftMean = static_cast<float>(left / frames), rightMean = static_cast<float>(right / frames);
  InStretches(clip, [&](int, std::size_t first, std::size_t last) {
    if (!stereo) {
      for (std::size_t i = first; i < last; ++i) clip.samples[i] -= leftMean;
      return;
    }
    for (std::size_t i = first; i < last; i += 2) {
      clip.samples[i] -= leftMean;
      clip.samples[i + 1] -= rightMean;
    }
  });
}

void FadeEdges(AudioClip& clip, float fadeInSeconds, float fadeOutSeconds) {
  const int frames = clip.FrameCount();
  const int fadeIn = std::min(frames, SecondsToFrames(fadeInSeconds, clip.sampleRate));
  const int fadeOut = std::min(frames, SecondsToFrames(fadeOutSeconds, clip.sampleRate));
  for (int i = 0; i < frames; ++i) {
    float level = 1;
    // A fade-in of 4 frames gives levels 0, 0.25, 0.5 and 0.75, then full level. A fade of zero
    // frames never reaches its division, and where the two fades overlap on a short clip their
    // levels multiply.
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
  // The index wraps, so a tail longer than the loop folds more than once: with a loop of 4
  // samples, samples 4 and 8 both land on 0. Reads stay past the loop and writes stay inside it,
  // so nothing folded is added again.
  for (std::size_t i = loopSamples; i < clip.samples.size(); ++i)
    clip.samples[i % loopSamples] += clip.samples[i];
  clip.samples.resize(loopSamples);
}

void CrossfadeLoop(AudioClip& clip, int loopFrames) {
  const int overhang = clip.FrameCount() - loopFrames;
  // Each overhang frame blends into a head frame of its own, so the overhang cannot be longer than
  // the loop.
  QV_ASSERT(loopFrames > 0 && overhang >= 0 && overhang <= loopFrames, "the overhang must fit in the loop");
  const int channels = clip.channels;
  for (int i = 0; i < overhang; ++i) {
    // Taken at frame centres: an overhang of 4 gives shares of 0.125, 0.375, 0.625 and 0.875.
    const float share = (static_cast<float>(i) + 0.5f) / static_cast<float>(overhang);
    // The squares of the two gains sum to 1, which holds the power steady for unrelated signals.
    // The tail is strongest at the start because it continues the loop's last frame, and it gives
    // way to the head by the end of the overhang.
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
