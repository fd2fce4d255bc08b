// Start-up cost of the sound bank: every clip of the game synthesised from
// scratch, and the WAV encoding that hands each clip to the mixer.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/parallel_for.h"
#include "engine/audio/wav_writer.h"
#include "game/shell/sound_bank.h"

namespace qv {
namespace {

void BuildWholeSoundBank(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<AudioClip> bank = BuildSoundBank();
    benchmark::DoNotOptimize(bank.data());
  }
}
BENCHMARK(BuildWholeSoundBank)->Unit(benchmark::kMillisecond);

// The same on fewer cores, as a small phone or a busy machine would give.
void BuildWholeSoundBankOnThreads(benchmark::State& state) {
  SetWorkerThreads(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::vector<AudioClip> bank = BuildSoundBank();
    benchmark::DoNotOptimize(bank.data());
  }
  SetWorkerThreads(0);
}
BENCHMARK(BuildWholeSoundBankOnThreads)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

void EncodeWholeSoundBank(benchmark::State& state) {
  const std::vector<AudioClip> bank = BuildSoundBank();
  for (auto _ : state) {
    for (const AudioClip& clip : bank) {
      std::vector<std::uint8_t> bytes = EncodeWav(clip);
      benchmark::DoNotOptimize(bytes.data());
    }
  }
}
BENCHMARK(EncodeWholeSoundBank)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qv

BENCHMARK_MAIN();
