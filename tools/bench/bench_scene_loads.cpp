// Resident memory over a long run of scene loads: the game set up as the
// windowed host sets it up (no console, silent sound, no picture), a player
// going from the menu to a level and back through the loading screen, again
// and again (levels 1 to 30 in turn). Prints, at growing cycle counts, the
// resident set (from /proc/self/statm), the live heap (mallinfo2) and the
// engine's census of objects and object slots. After the first few loads
// each figure should stay flat. `--cycles=N` sets the length of the run.

#include <malloc.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/command_line.h"
#include "app/game_setup.h"
#include "app/render_setup.h"
#include "engine/audio/audio_output.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/scenes/game_scenes.h"
#include "game/shell/loading.h"

namespace qv {
namespace {

constexpr double frameLength = 1.0 / 60.0;
constexpr double loadPatience = 5;
constexpr double stay = 0.5;

double ResidentMegabytes() {
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (!statm) return 0;
  long pages = 0, resident = 0;
  const int read = std::fscanf(statm, "%ld %ld", &pages, &resident);
  std::fclose(statm);
  return read == 2 ? static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

double HeapMegabytes() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

// Runs until `scene` has been loaded anew, then stays in it a little.
bool RunUntilLoaded(Engine& engine, const std::string& scene, double patience = loadPatience) {
  const int serial = engine.sceneSerial();
  for (double t = 0; t < patience; t += frameLength) {
    engine.Frame(frameLength);
    if (engine.sceneSerial() != serial && engine.activeScene() == scene && engine.pendingScene().empty()) {
      for (double s = 0; s < stay; s += frameLength) engine.Frame(frameLength);
      return true;
    }
  }
  std::fprintf(stderr, "never reached %s: %s\n", scene.c_str(), engine.lastSceneError().c_str());
  return false;
}

bool IsCheckpoint(long cycle) {
  if (cycle <= 10) return cycle == 0 || cycle == 1 || cycle == 10;
  for (long step = 10; step <= cycle; step *= 10) {
    if (cycle == step || cycle == 2 * step || cycle == 5 * step) return true;
  }
  return false;
}

void Print(Engine& engine, long cycle) {
  const Holdings held = engine.Held();
  std::printf("%8ld %12.1f %10.1f %9zu %9zu\n", cycle, ResidentMegabytes(), HeapMegabytes(), held.at("objects"),
              held.at("objectSlots"));
  std::fflush(stdout);
}

int Run(long cycles) {
  Log::SetEcho(false);
  std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-bench-XXXXXX").string();
  const std::filesystem::path data = mkdtemp(pattern.data());
  int status = 0;
  {
    Engine engine;
    InstallAudio(engine, AudioOutput::Silent);
    CommandLine options;
    options.dataDir = data.string();
    std::string error;
    if (!SetUpGame(engine, options, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
    KeepNoConsoleRecords(engine);
    SetUpRendering(engine);
    std::printf("menu <-> level cycles through the loading screen, two scene loads each\n");
    std::printf("%8s %12s %10s %9s %9s\n", "cycles", "resident MB", "heap MB", "objects", "slots");
    if (!RunUntilLoaded(engine, "Menu", 10)) return 1;
    Print(engine, 0);
    for (long cycle = 1; cycle <= cycles && status == 0; ++cycle) {
      const int level = static_cast<int>((cycle - 1) % levelCount) + 1;
      Loading::Instance()->LoadLevel(level);
      if (!RunUntilLoaded(engine, "Level_" + std::to_string(level))) status = 1;
      Loading::Instance()->LoadMenu();
      if (status == 0 && !RunUntilLoaded(engine, "Menu")) status = 1;
      if (status == 0 && (IsCheckpoint(cycle) || cycle == cycles)) Print(engine, cycle);
    }
  }
  std::error_code ignored;
  std::filesystem::remove_all(data, ignored);
  return status;
}

}  // namespace
}  // namespace qv

int main(int argc, char** argv) {
  long cycles = 1000;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--cycles=", 9) == 0) {
      cycles = std::strtol(argv[i] + 9, nullptr, 10);
    } else {
      std::fprintf(stderr, "usage: %s [--cycles=N]\n", argv[0]);
      return 2;
    }
  }
  return qv::Run(cycles < 1 ? 1 : cycles);
}
