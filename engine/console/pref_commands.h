#pragma once
// Console commands on the preference store: `print pref KEY` and
// `set pref KEY int|float|string VALUE`.

namespace qv {

class Console;

void RegisterPrefCommands(Console& console);

}  // namespace qv
