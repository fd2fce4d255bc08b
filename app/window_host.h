#pragma once
// Runs the game in a desktop window: SDL2 with an OpenGL context, the
// renderer, desktop input, real-time frames (F11 toggles full screen). With
// --screenshot it runs --frames frames of 1/60 s, writes the last one and
// quits.

#include "app/command_line.h"

namespace qv {

int RunWindowed(const CommandLine& options);

}  // namespace qv
