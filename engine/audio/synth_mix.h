#pragma once
// Inner loops shared by the synthesiser's mixers (RenderTones, RenderLoop):
// rendered mono voices added into a clip's samples. Written so that the
// compiler turns them into vector code; each sample still gets exactly the
// additions, in the same order, that a sample-by-sample loop would give it.

#include <cstddef>

namespace qv::synth_detail {

// Frames a mixer handles per piece of parallel work. Fixed, so that the mix
// is the same whatever the number of threads.
constexpr long mixStretchFrames = 8192;

// mix[i] += in[i] for `count` samples.
inline void AddSamples(float* __restrict mix, const float* __restrict in, std::size_t count) {
  // Whole groups of four first: the compiler vectorises a loop whose length
  // needs no leftover handling.
  const std::size_t whole = count & ~std::size_t{3};
  for (std::size_t i = 0; i < whole; ++i) mix[i] += in[i];
  for (std::size_t i = whole; i < count; ++i) mix[i] += in[i];
}

// Adds `frames` samples of a mono voice into interleaved `mix`: as they are
// into a mono clip, times `left` and `right` into a stereo one.
inline void AddVoice(float* __restrict mix, const float* __restrict voice, long frames, int channels,
                     float left, float right) {
  if (channels != 2) {
    AddSamples(mix, voice, static_cast<std::size_t>(frames));
    return;
  }
  const long whole = frames & ~3L;
  for (long i = 0; i < whole; ++i) {
    mix[2 * i] += voice[i] * left;
    mix[2 * i + 1] += voice[i] * right;
  }
  for (long i = whole; i < frames; ++i) {
    mix[2 * i] += voice[i] * left;
    mix[2 * i + 1] += voice[i] * right;
  }
}

}  // namespace qv::synth_detail
