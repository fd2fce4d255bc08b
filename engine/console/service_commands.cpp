/*
 * Prints the names that the analytics client's TakeRecent hands over, one per line; stray
 * arguments are refused before the names are taken, so a mistyped command uses none up.
 */
#include "engine/console/service_commands.h"

#include "engine/console/console.h"
#include "engine/core/engine.h"
#include "engine/services/analytics_client.h"

namespace qv {

void RegisterServiceCommands(Console& console) {
  console.RegisterPrint(
      "events", {{"print events", "`event NAME` for each analytics event since the last print events"}},
      [&console](const Console::Arguments& args) {
        if (!args.empty()) throw ConsoleError("usage: print events");
        for (const std::string& name : AnalyticsClient::For(console.engine()).TakeRecent()) {
          console.out() << "event " << name << "\n";
        }
      });
}

}  // namespace qv
