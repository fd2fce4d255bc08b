// How long start-up spends painting pictures: each ball skin at the level's
// size and the heaviest at the shop's close-up size, the course surfaces, the
// interface sprites, the whole set together, and a screen-sized PNG encode.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/render/ball_skins.h"
#include "engine/render/png_writer.h"
#include "engine/render/surface_textures.h"
#include "engine/render/ui_sprites.h"

namespace {

constexpr int skinSize = 512;          // 512 × 256: the rolling ball in a level
constexpr int previewSkinSize = 1024;  // the shop's close-up, painted when shown
constexpr int surfaceSize = 256;
constexpr int spriteSize = 128;

void BallSkin(benchmark::State& state, std::string_view name) {
  for (auto _ : state) benchmark::DoNotOptimize(qv::MakeBallSkin(name, skinSize));
  state.SetItemsProcessed(state.iterations() * skinSize * skinSize / 2);
}

void PreviewSkin(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(qv::MakeBallSkin("Planet", previewSkinSize));
}

void AllSurfaces(benchmark::State& state) {
  for (auto _ : state) {
    for (std::string_view name : qv::SurfaceTextureNames()) benchmark::DoNotOptimize(qv::MakeSurfaceTexture(name, surfaceSize));
  }
}

void AllSprites(benchmark::State& state) {
  for (auto _ : state) {
    for (std::string_view name : qv::SpriteNames()) benchmark::DoNotOptimize(qv::MakeSprite(name, spriteSize));
  }
}

// Everything the game paints before its first frame.
void StartUpSet(benchmark::State& state) {
  for (auto _ : state) {
    for (std::string_view name : qv::BallSkinNames()) benchmark::DoNotOptimize(qv::MakeBallSkin(name, skinSize));
    for (std::string_view name : qv::SurfaceTextureNames()) benchmark::DoNotOptimize(qv::MakeSurfaceTexture(name, surfaceSize));
    for (std::string_view name : qv::SpriteNames()) benchmark::DoNotOptimize(qv::MakeSprite(name, spriteSize));
  }
}

void EncodeScreenCapture(benchmark::State& state) {
  const qv::Bitmap skin = qv::MakeBallSkin("Planet", 1920);
  qv::Bitmap screen(1920, 1080);
  screen.Draw(skin, 0, 0);
  screen.Draw(skin, 0, 540);
  std::size_t bytes = 0;
  for (auto _ : state) bytes = qv::EncodePng(screen).size();
  state.counters["bytes"] = static_cast<double>(bytes);
}

const bool registered = [] {
  for (std::string_view name : qv::BallSkinNames()) {
    benchmark::RegisterBenchmark(("BallSkin/" + std::string(name)).c_str(), BallSkin, name)->Unit(benchmark::kMillisecond)->UseRealTime();
  }
  return true;
}();

}  // namespace

BENCHMARK(PreviewSkin)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(AllSurfaces)->Unit(benchmark::kMillisecond);
BENCHMARK(AllSprites)->Unit(benchmark::kMillisecond);
BENCHMARK(StartUpSet)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(EncodeScreenCapture)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
