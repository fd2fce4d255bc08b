#pragma once
// A sound held in memory as interleaved float samples in -1 .. 1. Clips are
// synthesised in code and owned by whoever built them (the sound bank, then
// the audio system); sources refer to them and never copy the samples. Once
// a backend has its own copy, or plays nothing, the audio system keeps only
// a clip's name and shape.

#include <functional>
#include <string>
#include <vector>

namespace qv {

struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  int channels = 1;  // 1 mono, 2 stereo (left, right interleaved)
  std::vector<float> samples;
  // The length of a clip whose samples are not held (see above); ignored
  // while there are samples.
  int framesWithoutSamples = 0;

  AudioClip() = default;
  // Silence of the given length, ready to be mixed into.
  AudioClip(std::string clipName, double seconds, int channelCount = 1, int rate = 44100);

  int FrameCount() const;
  // Seconds of sound.
  float Length() const;
  bool Empty() const { return samples.empty(); }
  // Keeps the name and shape only.
  void DropSamples();
};

// How to make a clip, for the audio system to make it only where and when
// something will hear it.
struct ClipRecipe {
  std::string name;
  // The made clip's length when known beforehand (the long loops, whose
  // length a silent run needs without their sound); 0 when only making the
  // clip tells it.
  int frames = 0;
  int channels = 1;
  int sampleRate = 44100;
  std::function<AudioClip()> make;
};

}  // namespace qv
