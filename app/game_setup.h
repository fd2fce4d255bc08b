#pragma once
// Installs the engine's systems and the game's scenes, and opens the first
// scene (or the level the command line asks for).

#include <string>

#include "app/command_line.h"

namespace qv {

class Engine;

bool SetUpGame(Engine& engine, const CommandLine& options, std::string& error);

// For a run without a console: the records kept for its prints (log lines,
// cues, analytics events) would only pile up, so they are not kept.
void KeepNoConsoleRecords(Engine& engine);

}  // namespace qv
