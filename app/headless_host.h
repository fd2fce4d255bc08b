#pragma once
// Runs the game without a window or sound device, driven by a console script
// that advances virtual time.

#include "app/command_line.h"

namespace qv {

class Console;

int RunHeadless(const CommandLine& options);
// Every command of the console: the engine's and the game's. The browser
// host runs scripts with the same ones.
void RegisterConsoleCommands(Console& console);

}  // namespace qv
