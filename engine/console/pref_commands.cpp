#include "engine/console/pref_commands.h"

#include <cmath>

#include "engine/console/console.h"
#include "engine/core/engine.h"
#include "engine/platform/pref_system.h"

namespace qv {
namespace {

PrefStore& Store(Console& console) {
  auto* prefs = console.engine().GetSystem<PrefSystem>();
  if (!prefs) throw ConsoleError("this program has no preference store");
  return prefs->store();
}

std::string Quote(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace

void RegisterPrefCommands(Console& console) {
  console.RegisterPrint("pref", [&console](const Console::Arguments& args) {
    if (args.size() != 1) throw ConsoleError("usage: print pref KEY");
    const PrefStore& store = Store(console);
    const std::string& key = args[0];
    std::string value = "absent";
    if (const auto type = store.TypeOf(key)) {
      switch (*type) {
        case PrefType::Int: value = std::to_string(store.GetInt(key)); break;
        case PrefType::Float: value = FormatFloat(store.GetFloat(key)); break;
        case PrefType::String: value = Quote(store.GetString(key)); break;
      }
    }
    console.out() << "pref " << key << " = " << value << "\n";
  });
  console.Register("set", [&console](const Console::Arguments& args) {
    if (args.size() != 4 || args[0] != "pref") throw ConsoleError("usage: set pref KEY int|float|string VALUE");
    PrefStore& store = Store(console);
    const std::string& key = args[1];
    const std::string& type = args[2];
    const std::string& value = args[3];
    if (type == "int") {
      const long whole = ParseWhole(value, "VALUE");
      if (whole < INT32_MIN || whole > INT32_MAX) throw ConsoleError("VALUE does not fit an int");
      store.SetInt(key, static_cast<int>(whole));
    } else if (type == "float") {
      store.SetFloat(key, static_cast<float>(ParseNumber(value, "VALUE")));
    } else if (type == "string") {
      store.SetString(key, value);
    } else {
      throw ConsoleError("the type is int, float or string, not \"" + type + "\"");
    }
  });
}

}  // namespace qv
