// The renderer's cost per frame on the showcase scene at 1280 × 720 in a
// hidden window (Mesa's software renderer under Xvfb), at each graphics
// level: 1 reduced resolution, 2 full, 3 with bloom, 4 with bloom,
// multisampling and quality preset 1; colour grading at every level. Each
// frame is finished (glFinish) so the time is the whole frame's. Resident
// memory is shown per level (Mesa's multisampled buffers are large) and its
// peak at the end.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/input/screen.h"
#include "engine/render/antialiasing.h"
#include "engine/render/brightness_contrast_gamma.h"
#include "engine/render/camera.h"
#include "engine/render/gl_window.h"
#include "engine/render/mobile_bloom.h"
#include "engine/render/render_showcase.h"
#include "engine/render/render_system.h"
#include "engine/ui/event_system.h"

namespace qv {
namespace {

constexpr int width = 1280;
constexpr int height = 720;

// Resident memory now, in MB, from /proc/self/statm.
double ResidentMegabytes() {
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (!statm) return 0;
  long pages = 0, resident = 0;
  const int read = std::fscanf(statm, "%ld %ld", &pages, &resident);
  std::fclose(statm);
  return read == 2 ? static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

void ApplyGraphicsLevel(RenderSystem& renderer, int level) {
  Camera* camera = Camera::Main();
  camera->GetComponent<BrightnessContrastGamma>()->SetEnabled(true);
  camera->GetComponent<MobileBloom>()->SetEnabled(level >= 3);
  camera->GetComponent<Antialiasing>()->SetEnabled(level >= 4);
  renderer.SetQualityLevel(level >= 4 ? 1 : 0);
  if (level == 1) {
    renderer.SetResolution(static_cast<int>(std::lround(width / 1.5)), static_cast<int>(std::lround(height / 1.5)));
  } else {
    renderer.SetResolution(0, 0);
  }
}

// One hidden window for every run: its context serves each level in turn.
std::unique_ptr<GlWindow> window;
std::string windowError = "no X display (run under xvfb-run)";

void OpenWindow() {
  if (!std::getenv("DISPLAY")) return;
  setenv("SDL_VIDEODRIVER", "x11", 1);
  GlWindowOptions options;
  options.visible = false;
  options.vsync = false;
  window = GlWindow::Open(options, windowError);
}

void ShowcaseFrame(benchmark::State& state) {
  Log::SetEcho(false);
  if (!window) {
    state.SkipWithError(windowError.c_str());
    return;
  }
  std::string error;
  {
    Engine engine;
    engine.AddSystem<InputSystem>(engine);
    engine.AddSystem<EventSystem>(engine);
    Screen::SetSize(width, height);
    RenderSystem& renderer = engine.AddSystem<RenderSystem>(engine, GraphicsApi::OpenGL33);
    renderer.SetFrameSize(width, height);
    if (!renderer.Initialize(error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    BuildRenderShowcase(engine);
    ApplyGraphicsLevel(renderer, static_cast<int>(state.range(0)));
    // Warm up: textures, meshes and glyphs are made on first use.
    for (int i = 0; i < 3; ++i) engine.Frame(1.0 / 60.0);
    glFinish();
    for (auto _ : state) {
      engine.Frame(1.0 / 60.0);
      glFinish();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["resident_MB"] = ResidentMegabytes();
    state.SetLabel("graphics level " + std::to_string(state.range(0)));
  }
}
BENCHMARK(ShowcaseFrame)->DenseRange(1, 4)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

}  // namespace
}  // namespace qv

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  qv::OpenWindow();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  qv::window.reset();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("peak resident memory: %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
  return 0;
}
