/*
 * Registers one print command whose handler looks up the back state each time it runs, not at
 * registration.
 */
#include "game/shell/shell_commands.h"

#include "engine/console/console.h"
#include "game/shell/android_back.h"

namespace qv {

void RegisterShellCommands(Console& console) {
  console.RegisterPrint(
      "backstate",
      {{"print backstate", "`backstate = STATE`, the back key's state (none without a handler)"}},
      [&console](const Console::Arguments& args) {
        // Any argument ends the command with a usage error before anything is printed.
        if (!args.empty()) throw ConsoleError("usage: print backstate");
        console.out() << "backstate = " << BackStateName(AndroidBack::CurrentState()) << "\n";
      });
}

}  // namespace qv
