// The renderer's cost per frame on the showcase scene at 1280 × 720 in a
// hidden window (Mesa's software renderer under Xvfb), at each graphics
// level: 1 reduced resolution, 2 full, 3 with bloom, 4 with bloom,
// multisampling and quality preset 1; colour grading at every level. Each
// frame is finished (glFinish) so the time is the whole frame's; the CPU time
// of all threads (Mesa's rasteriser threads too) tells what a frame costs a
// machine busy with other work. Resident memory is shown per level (Mesa's
// multisampled buffers are large) and its peak at the end. With
// `--pictures=DIR` each level's first measured frame is also written to
// DIR/level_N.png, to compare the look before and after a change.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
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
#include "engine/render/png_writer.h"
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

// The showcase, built once like a game's scene: each level then switches the
// camera effects on the same renderer, as the settings screen does, rather
// than building a renderer per run of the benchmark.
struct Showcase {
  Engine engine;
  RenderSystem* renderer = nullptr;
  std::string error;
};
std::unique_ptr<Showcase> showcase;

Showcase* OpenShowcase() {
  if (showcase) return showcase->renderer ? showcase.get() : nullptr;
  showcase = std::make_unique<Showcase>();
  Engine& engine = showcase->engine;
  engine.AddSystem<InputSystem>(engine);
  engine.AddSystem<EventSystem>(engine);
  Screen::SetSize(width, height);
  RenderSystem& renderer = engine.AddSystem<RenderSystem>(engine, GraphicsApi::OpenGL33);
  renderer.SetFrameSize(width, height);
  if (!renderer.Initialize(showcase->error)) return nullptr;
  BuildRenderShowcase(engine);
  showcase->renderer = &renderer;
  return showcase.get();
}

std::string picturesDir;

void SavePicture(const RenderSystem& renderer, int level) {
  if (picturesDir.empty()) return;
  const FramePixels frame = renderer.ReadFrame();
  Bitmap picture;
  picture.width = frame.width;
  picture.height = frame.height;
  picture.rgba = frame.rgba;
  std::string error;
  if (!WritePng(picturesDir + "/level_" + std::to_string(level) + ".png", picture, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
  }
}

double CpuMilliseconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

void ShowcaseFrame(benchmark::State& state) {
  Log::SetEcho(false);
  if (!window) {
    state.SkipWithError(windowError.c_str());
    return;
  }
  Showcase* scene = OpenShowcase();
  if (!scene) {
    state.SkipWithError(showcase->error.c_str());
    return;
  }
  ApplyGraphicsLevel(*scene->renderer, static_cast<int>(state.range(0)));
  // Warm up: textures, meshes, glyphs and the driver's shader variants are made on first use.
  for (int i = 0; i < 3; ++i) scene->engine.Frame(1.0 / 60.0);
  glFinish();
  SavePicture(*scene->renderer, static_cast<int>(state.range(0)));
  const double cpuBefore = CpuMilliseconds();
  for (auto _ : state) {
    scene->engine.Frame(1.0 / 60.0);
    glFinish();
  }
  const double iterations = static_cast<double>(state.iterations());
  // The software rasteriser's threads included: what the frame costs a loaded machine.
  state.counters["cpu_ms_all_threads"] = (CpuMilliseconds() - cpuBefore) / iterations;
  state.counters["fps"] = benchmark::Counter(iterations, benchmark::Counter::kIsRate);
  state.counters["resident_MB"] = ResidentMegabytes();
  state.SetLabel("graphics level " + std::to_string(state.range(0)));
}
BENCHMARK(ShowcaseFrame)->DenseRange(1, 4)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

}  // namespace
}  // namespace qv

int main(int argc, char** argv) {
  const std::string picturesFlag = "--pictures=";
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]).rfind(picturesFlag, 0) == 0) {
      qv::picturesDir = argv[i] + picturesFlag.size();
      std::copy(argv + i + 1, argv + argc, argv + i);
      --argc;
      break;
    }
  }
  benchmark::Initialize(&argc, argv);
  qv::OpenWindow();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  qv::showcase.reset();
  qv::window.reset();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("peak resident memory: %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
  return 0;
}
