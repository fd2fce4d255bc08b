/*
 * Builds the engine, its silent audio, the game and, when asked for, a GL window with a renderer,
 * then lets a console drive them from standard input or a script file. The order matters: game
 * setup registers its sounds only with an audio system already installed, and the demo scene can
 * load only once rendering setup has added it to the catalog. Failed setup returns 1, an
 * unreadable script 2, and otherwise the console's own result is returned.
 */
#include "app/headless_host.h"

#include <fstream>
#include <iostream>

#include "app/frame_stats.h"
#include "app/game_setup.h"
#include "app/render_demo.h"
#include "app/render_setup.h"
#include "engine/audio/audio_output.h"
#include "engine/console/audio_commands.h"
#include "engine/console/console.h"
#include "engine/console/input_commands.h"
#include "engine/console/pref_commands.h"
#include "engine/console/render_commands.h"
#include "engine/console/service_commands.h"
#include "engine/core/engine.h"
#include "game/core/replay_commands.h"
#include "game/shell/shell_commands.h"

namespace qv {

void RegisterConsoleCommands(Console& console) {
  RegisterRenderCommands(console);
  RegisterAudioCommands(console);
  RegisterInputCommands(console);
  RegisterPrefCommands(console);
  RegisterServiceCommands(console);
  RegisterShellCommands(console);
  RegisterReplayCommands(console);
}

int RunHeadless(const CommandLine& options) {
  Engine engine;
  InstallAudio(engine, AudioOutput::Silent);
  std::string error;
  if (!SetUpGame(engine, options, error)) {
    std::cerr << "quorvel: " << error << "\n";
    return 1;
  }
  SetUpRendering(engine);
  // Declared after the engine, so it is destroyed first, while its destructor can still remove the
  // renderer from that engine.
  const std::unique_ptr<RenderWindow> offscreen = SetUpOffscreen(engine, options, error);
  // Null is also the normal answer when no window was asked for, so it is an error only with one
  // of these options.
  if ((options.offscreen || options.visible) && !offscreen) {
    std::cerr << "quorvel: " << error << "\n";
    return 1;
  }
  if (options.demo && !engine.LoadSceneNow(renderDemoScene)) {
    std::cerr << "quorvel: " << engine.lastSceneError() << "\n";
    return 1;
  }
  Console console(engine, std::cout, std::cerr);
  RegisterConsoleCommands(console);
  FrameStats* stats = options.stats ? &engine.AddSystem<FrameStats>(engine) : nullptr;
  if (stats) {
    console.RegisterPrint("stats", {{"print stats", "`stats.NAME = VALUE`: frame times, CPU time and memory since the last print stats (with --stats)"}},
                          [stats](const Console::Arguments&) { stats->Print(std::cout); });
  }
  if (options.script.empty() || options.script == "-") return console.Run(std::cin, "<stdin>");
  std::ifstream file(options.script);
  if (!file) {
    std::cerr << "quorvel: cannot read script " << options.script << "\n";
    return 2;
  }
  return console.Run(file, options.script);
}

}  // namespace qv
