/*
 * Sizes a clip's sample buffer and answers its length, whether the samples are still held or only
 * their count is left.
 */
#include "engine/audio/audio_clip.h"

#include <cmath>
#include <utility>

#include "engine/core/assert.h"

namespace qv {

AudioClip::AudioClip(std::string clipName, double seconds, int channelCount, int rate)
    : name(std::move(clipName)), sampleRate(rate), channels(channelCount) {
  QV_ASSERT(channelCount == 1 || channelCount == 2, "clips are mono or stereo");
  QV_ASSERT(rate > 0 && seconds >= 0, "a clip needs a positive rate and a length");
  // Half a second at 44100 Hz is 22050 frames, which in stereo takes 44100 floats.
  const auto frames = static_cast<std::size_t>(std::lround(seconds * rate));
  samples.assign(frames * static_cast<std::size_t>(channelCount), 0.0f);
}

int AudioClip::FrameCount() const {
  if (channels <= 0) return 0;
  if (samples.empty()) return framesWithoutSamples;
  return static_cast<int>(samples.size() / static_cast<std::size_t>(channels));
}

// The count must be saved before the samples go. A second call changes nothing, since FrameCount
// then returns the saved count.
void AudioClip::DropSamples() {
  framesWithoutSamples = FrameCount();
  // Assigning empty braces would keep the vector's storage: swap it out.
  std::vector<float>().swap(samples);
}

float AudioClip::Length() const {
  if (sampleRate <= 0) return 0;
  return static_cast<float>(FrameCount()) / static_cast<float>(sampleRate);
}

}  // namespace qv
