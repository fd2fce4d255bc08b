#pragma once
// Console commands on the shell: `print backstate` prints the back state of
// the live back-key handler (`backstate = openExit`), `none` without one.

namespace qv {

class Console;

void RegisterShellCommands(Console& console);

}  // namespace qv
