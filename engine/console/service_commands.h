#pragma once
// Console commands on the outside-service clients: `print events` (the
// analytics events sent since the last `print events`).

namespace qv {

class Console;

void RegisterServiceCommands(Console& console);

}  // namespace qv
