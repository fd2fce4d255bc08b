#pragma once
// The quorvel program's options. Parsing never exits; it reports what was
// wrong so that main can print it with the usage.

#include <optional>
#include <string>
#include <vector>

namespace qv {

struct CommandLine {
  bool headless = false;
  // Not an option: the browser host sets it for a touch screen without a
  // mouse or keyboard (a phone's page), whose screens speak of taps.
  bool touchOnly = false;
  bool help = false;
  bool version = false;
  std::string dataDir;     // empty: the default data folder
  std::string dataPath;    // the game's own files (levels/); empty: found beside the program
  std::string script;      // "-" for standard input
  std::optional<int> level;
  std::string levelFile;
  // Windowed runs: ask for OpenGL ES 3.0 instead of OpenGL 3.3 core.
  bool gles = false;
  // Run `frames` frames, write the last one to `screenshot`, and quit.
  std::string screenshot;
  std::optional<int> frames;
  // Open the rendering showcase instead of the first scene.
  bool demo = false;
  // Headless runs: draw into a hidden window so that `screenshot` has pixels.
  bool offscreen = false;
  // The window's size in pixels (the screen's, headless); unset: the host's own.
  std::optional<int> windowWidth;
  std::optional<int> windowHeight;
  // Script runs: draw and show every frame in a window, as a player sees it.
  bool visible = false;
  // Print what the run cost (frame times, CPU time, memory) as `stats.*` lines.
  bool stats = false;
  // Windowed runs: quit after this many seconds of real time.
  std::optional<double> quitAfter;
};

struct ParseResult {
  CommandLine options;
  std::string error;  // empty when the command line was understood
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
const char* UsageText();

}  // namespace qv
