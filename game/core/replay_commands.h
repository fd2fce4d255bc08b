#pragma once
// The console's `replay LEVEL`: plays the stored best run of a level again
// through the real simulation, headless, and prints how it ended, its time
// and its stars.

namespace qv {

class Console;

void RegisterReplayCommands(Console& console);

}  // namespace qv
