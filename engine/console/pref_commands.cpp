/*
 * Prints and sets single preferences from the console. Both commands check their argument count,
 * then fetch the store through the engine's PrefSystem and report misuse as a ConsoleError.
 * Printing asks the store for the key's type and reads with the getter of that type, while setting
 * chooses the setter from the type word that was typed.
 */
#include "engine/console/pref_commands.h"

#include <limits>

#include "engine/console/console.h"
#include "engine/core/engine.h"
#include "engine/platform/pref_system.h"

namespace qv {
namespace {

// Looked up anew for each command, so a program without a PrefSystem can still register the
// commands and gets the error only on use.
PrefStore& Store(Console& console) {
  auto* prefs = console.engine().GetSystem<PrefSystem>();
  if (!prefs) throw ConsoleError("this program has no preference store");
  return prefs->store();
}

// Escapes quotes and backslashes so that the end of the value is plain to see: a"b prints as
// "a\"b". Line breaks pass through unchanged.
std::string Quote(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

void PrintPref(Console& console, const Console::Arguments& args) {
  if (args.size() != 1) throw ConsoleError("usage: print pref KEY");
  const PrefStore& store = Store(console);
  const std::string& key = args[0];
  std::string value = "absent";
  // A missing key keeps the bare word absent, which differs from a stored string "absent" because
  // strings print in quotes.
  if (const auto type = store.TypeOf(key)) {
    switch (*type) {
      case PrefType::Int: value = std::to_string(store.GetInt(key)); break;
      case PrefType::Float: value = FormatFloat(store.GetFloat(key)); break;
      case PrefType::String: value = Quote(store.GetString(key)); break;
    }
  }
  console.out() << "pref " << key << " = " << value << "\n";
}

void SetPref(Console& console, const Console::Arguments& args) {
  if (args.size() != 4 || args[0] != "pref") throw ConsoleError("usage: set pref KEY int|float|string VALUE");
  PrefStore& store = Store(console);
  const std::string& key = args[1];
  const std::string& type = args[2];
  const std::string& value = args[3];
  if (type == "int") {
    // The limits of int are handed to ParseWhole as the accepted range, which the narrowing cast
    // below depends on.
    constexpr long least = std::numeric_limits<int>::min();
    constexpr long most = std::numeric_limits<int>::max();
    store.SetInt(key, static_cast<int>(ParseWhole(value, "VALUE", least, most)));
  } else if (type == "float") {
    store.SetFloat(key, ParseFloat(value, "VALUE"));
  } else if (type == "string") {
    store.SetString(key, value);
  } else {
    throw ConsoleError("the type is int, float or string, not \"" + type + "\"");
  }
}

}  // namespace

void RegisterPrefCommands(Console& console) {
  console.RegisterPrint("pref", {{"print pref KEY", "`pref KEY = VALUE`, or absent"}},
                        [&console](const Console::Arguments& args) { PrintPref(console, args); });
  console.Register("set", {{"set pref KEY int|float|string VALUE", "write a preference as the game would"}},
                   [&console](const Console::Arguments& args) { SetPref(console, args); });
}

}  // namespace qv
