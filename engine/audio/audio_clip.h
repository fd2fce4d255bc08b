#pragma once
// A sound held in memory as interleaved float samples in -1 .. 1. Clips are
// synthesised at start-up and owned by whoever built them (the sound bank);
// sources refer to them and never copy the samples.

#include <string>
#include <vector>

namespace qv {

struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  int channels = 1;  // 1 mono, 2 stereo (left, right interleaved)
  std::vector<float> samples;

  AudioClip() = default;
  // Silence of the given length, ready to be mixed into.
  AudioClip(std::string clipName, double seconds, int channelCount = 1, int rate = 44100);

  int FrameCount() const;
  // Seconds of sound.
  float Length() const;
  bool Empty() const { return samples.empty(); }
};

}  // namespace qv
