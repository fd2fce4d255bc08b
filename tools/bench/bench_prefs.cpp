// The preference store's cost per frame: the end-of-frame commit of a frame
// that changed some keys, and of one that changed none.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/pref_store.h"

namespace qv {
namespace {

constexpr int keysPerFrame = 40;

// A store file in a fresh temporary folder, removed afterwards.
class BenchStore {
 public:
  BenchStore() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-bench-XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
    std::string error;
    if (!store.Open(folder_ / "prefs.sqlite", error)) Log::Error(error);
  }
  ~BenchStore() {
    store.OpenInMemory();
    std::filesystem::remove_all(folder_);
  }
  PrefStore store;

 private:
  std::filesystem::path folder_;
};

std::vector<std::string> KeyNames(int count = keysPerFrame) {
  std::vector<std::string> keys;
  for (int i = 0; i < count; ++i) keys.push_back("Comp_" + std::to_string(i) + "_ep1");
  return keys;
}

void SetIntThenCommitEachFrame(benchmark::State& state) {
  Log::SetEcho(false);
  BenchStore bench;
  const std::vector<std::string> keys = KeyNames(static_cast<int>(state.range(0)));
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    for (const std::string& key : keys) bench.store.SetInt(key, frame);
    benchmark::DoNotOptimize(bench.store.Commit());
  }
  state.counters["keys"] = static_cast<double>(keys.size());
  state.counters["persistent"] = bench.store.persistent();
}
// A frame of the game writes a handful of keys at most (a finish writes ten).
BENCHMARK(SetIntThenCommitEachFrame)->Arg(10)->Arg(keysPerFrame)->Unit(benchmark::kMicrosecond);

void SetIntThenCommitInMemory(benchmark::State& state) {
  Log::SetEcho(false);
  PrefStore store;
  store.OpenInMemory();
  const std::vector<std::string> keys = KeyNames();
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    for (const std::string& key : keys) store.SetInt(key, frame);
    benchmark::DoNotOptimize(store.Commit());
  }
  state.counters["keys"] = keysPerFrame;
}
BENCHMARK(SetIntThenCommitInMemory)->Unit(benchmark::kMicrosecond);

void CommitWithNothingStaged(benchmark::State& state) {
  Log::SetEcho(false);
  BenchStore bench;
  for (const std::string& key : KeyNames()) bench.store.SetInt(key, 1);
  bench.store.Commit();
  for (auto _ : state) benchmark::DoNotOptimize(bench.store.Commit());
}
BENCHMARK(CommitWithNothingStaged);

}  // namespace
}  // namespace qv

BENCHMARK_MAIN();
