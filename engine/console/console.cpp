/*
 * Splits script lines into words and hands the words after the first to the command registered
 * under that first word. `print` is itself such a command and looks its next word up in a second
 * table before treating it as an object path. Bad input travels as a ConsoleError up to RunLine,
 * which turns it into one line on the error stream, and Run then stops. `wait`, `frames` and
 * `load` all move virtual time through AdvanceFrames, so the lines between them act on the same
 * frame.
 */
#include "engine/console/console.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>

#include "engine/console/object_path.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace qv {

namespace {

// A stream prints six significant digits and drops trailing zeros, so a bound reads as 86400 where
// std::to_string would give 86400.000000.
std::string Shown(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

}  // namespace

// The whole text must be used up: \"12px\" is refused because `end` stops at the p, while \"1e3\"
// passes as 1000. Both bounds are themselves allowed.
double ParseNumber(const std::string& text, std::string_view what, double min, double max) {
  // strtod rather than from_chars: the browser build's C++ library has no
  // floating-point from_chars.
  char* end = nullptr;
  // strtod sets errno on a range error but does not clear it on success, so a value left by an
  // earlier call has to go first.
  errno = 0;
  const double value = text.empty() ? 0 : std::strtod(text.c_str(), &end);
  if (text.empty() || end != text.c_str() + text.size() || std::isnan(value)) {
    throw ConsoleError(std::string(what) + " must be a number, not \"" + text + "\"");
  }
  // ERANGE can also mean underflow, where the result is close to zero. The size test tells the two
  // apart: \"1e400\" is refused, \"1e-400\" is accepted as next to nothing.
  const bool overflow = errno == ERANGE && std::fabs(value) > 1;
  if (overflow || !std::isfinite(value) || value < min || value > max) {
    throw ConsoleError(std::string(what) + " must be from " + Shown(min) + " to " + Shown(max) + ", not " +
                       text);
  }
  return value;
}

// The range is checked while the value is still a double, because casting one beyond the range of
// float is undefined. \"1e39\" is therefore refused before the cast.
float ParseFloat(const std::string& text, std::string_view what) {
  constexpr double largest = std::numeric_limits<float>::max();
  return static_cast<float>(ParseNumber(text, what, -largest, largest));
}

// The base is fixed at 10, so \"010\" is ten, while \"0x10\" and \"1.5\" are refused because
// strtol stops at the x or the dot.
long ParseWhole(const std::string& text, std::string_view what, long min, long max) {
  char* end = nullptr;
  errno = 0;
  const long value = text.empty() ? 0 : std::strtol(text.c_str(), &end, 10);
  if (text.empty() || end != text.c_str() + text.size()) {
    throw ConsoleError(std::string(what) + " must be a whole number, not \"" + text + "\"");
  }
  // On overflow strtol returns the nearest limit of long, which may lie inside the allowed range;
  // errno is then the one sign that the text was too large.
  if (errno == ERANGE || value < min || value > max) {
    throw ConsoleError(std::string(what) + " must be a whole number from " + std::to_string(min) + " to " +
                       std::to_string(max) + ", not " + text);
  }
  return value;
}

Console::Console(Engine& engine, std::ostream& out, std::ostream& err)
    : engine_(engine), out_(out), err_(err) {
  RegisterCoreCommands();
}

// A name registered twice keeps the later entry. Print words live in a table of their own, so one
// word can be both a command and a print word.
void Console::Register(std::string name, Forms forms, Command command) {
  commands_[std::move(name)] = {std::move(forms), std::move(command)};
}
void Console::RegisterPrint(std::string word, Forms forms, Command command) {
  printers_[std::move(word)] = {std::move(forms), std::move(command)};
}

// `inWord` is tracked apart from the text so that `""` yields an empty argument. A quote may also
// open inside a word: `a"b c"d` is the single word `ab cd`.
Console::Arguments Console::Split(std::string_view line) {
  Arguments words;
  std::string word;
  bool inWord = false;
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
        word += line[++i];
      } else if (c == '"') {
        quoted = false;
      } else {
        word += c;
      }
    } else if (c == '"') {
      quoted = true;
      inWord = true;
    } else if (c == ' ' || c == '\t' || c == '\r') {
      // std::exchange empties `word` for the next one. Runs of blanks add nothing because `inWord`
      // is already false, and a carriage return counts as a blank so that scripts with Windows
      // line ends work.
      if (inWord) words.push_back(std::exchange(word, {}));
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (quoted) throw ConsoleError("a quoted word is not closed");
  if (inWord) words.push_back(word);
  return words;
}

void Console::Execute(std::string_view line) {
  // A `#` outside quotes starts a comment.
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"' && (i == 0 || line[i - 1] != '\\')) quoted = !quoted;
    if (line[i] == '#' && !quoted) {
      line = line.substr(0, i);
      break;
    }
  }
  Arguments words = Split(line);
  if (words.empty()) return;
  const auto it = commands_.find(words.front());
  if (it == commands_.end())
    throw ConsoleError("unknown command \"" + words.front() + "\" (help lists them)");
  // Handlers see the arguments alone, so `args[0]` is the word after the command. `it` points into
  // commands_ and is not affected by the erase.
  words.erase(words.begin());
  it->second.command(words);
}

// Lines count from 1. A game that asks to quit ends the script early, and that is still a success
// with status 0.
int Console::Run(std::istream& script, std::string_view sourceName) {
  std::string line;
  int number = 0;
  while (std::getline(script, line)) {
    if (!RunLine(line, ++number, sourceName)) return errorStatus;
    if (engine_.quitRequested()) break;
  }
  return 0;
}

// Only ConsoleError is caught here; other exceptions pass on to the caller. Output is flushed
// before the error is written, so that earlier results come first where both streams share a
// terminal.
bool Console::RunLine(std::string_view line, int number, std::string_view sourceName) {
  try {
    Execute(line);
  } catch (const ConsoleError& error) {
    out_.flush();
    err_ << sourceName << ":" << number << ": error: " << error.what() << "\n";
    return false;
  }
  out_.flush();
  return true;
}

// Quit is tested before each frame, so fewer frames than asked for may run, or none at all.
void Console::AdvanceFrames(long frames) {
  for (long i = 0; i < frames && !engine_.quitRequested(); ++i) engine_.Frame(frameLength);
}

// The 1e-6 of a frame absorbs rounding in the division: 0.05 s is 3 frames even if the quotient
// lands a hair above 3. 0.02 s is 1.2 frames and becomes 2; 0 s runs none.
void Console::AdvanceSeconds(double seconds) {
  // Whole frames, enough to cover the time asked for.
  AdvanceFrames(static_cast<long>(std::ceil(seconds / frameLength - 1e-6)));
}

namespace {

void ExpectCount(const Console::Arguments& args, std::size_t count, std::string_view usage) {
  if (args.size() != count) throw ConsoleError("usage: " + std::string(usage));
}

void PrintObject(std::ostream& out, const std::string& path, const GameObject& object) {
  const Transform& t = object.transform();
  out << path << ".active = " << (object.activeSelf() ? "true" : "false") << "\n";
  out << path << ".activeInHierarchy = " << (object.activeInHierarchy() ? "true" : "false") << "\n";
  out << path << ".tag = \"" << object.tag() << "\"\n";
  out << path << ".layer = " << object.layer() << "\n";
  out << path << ".position = " << FormatVec3(t.position()) << "\n";
  out << path << ".localPosition = " << FormatVec3(t.localPosition()) << "\n";
  out << path << ".localScale = " << FormatVec3(t.localScale()) << "\n";
  out << path << ".eulerAngles = " << FormatVec3(t.eulerAngles()) << "\n";
  for (const auto& component : object.components()) {
    const std::string prefix = path + "." + std::string(component->TypeName()) + ".";
    if (const auto* b = dynamic_cast<const Behaviour*>(component.get())) {
      out << prefix << "enabled = " << (b->enabled() ? "true" : "false") << "\n";
    }
    FieldList fields;
    component->DeclareFields(fields);
    for (const FieldEntry& entry : fields.Entries())
      out << prefix << entry.name << " = " << FormatField(entry) << "\n";
  }
}

// One line per object, two spaces deeper per level, so that a script writer
// can read off the names a PATH joins.
void PrintTree(std::ostream& out, const GameObject& object, int depth) {
  // Returning here leaves out everything under a destroyed object as well.
  if (object.IsDestroyed()) return;
  out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << object.name();
  if (depth == 0 && object.IsPersistent()) out << " [persistent]";
  if (!object.activeSelf()) out << " [inactive]";
  out << "\n";
  for (const Transform* child : object.transform().children()) PrintTree(out, child->gameObject(), depth + 1);
}

// `width` must be no less than the longest form, since the subtraction is unsigned and would wrap
// to a huge padding. Help passes the longest length plus two.
void PrintForms(std::ostream& out, const Console::Forms& forms, std::size_t width) {
  for (const Console::Form& f : forms) {
    out << f.form << std::string(width - f.form.size(), ' ') << f.summary << "\n";
  }
}

}  // namespace

void Console::Print(const Arguments& args) {
  if (args.empty()) throw ConsoleError("usage: print PATH | print WHAT (help print lists them)");
  // Print words win over paths: `print time` shows the clock even if an object has that name.
  if (const auto it = printers_.find(args.front()); it != printers_.end()) {
    it->second.command(Arguments(args.begin() + 1, args.end()));
    return;
  }
  ExpectCount(args, 1, "print PATH");
  const PathLookup found = FindByPath(engine_, args.front());
  if (!found.object) throw ConsoleError(found.error);
  PrintObject(out_, args.front(), *found.object);
}

void Console::Load(const std::string& scene) {
  // The engine refuses a second, different load in one frame; the message
  // then names the load that goes ahead.
  if (!engine_.LoadScene(scene)) throw ConsoleError(engine_.lastSceneError());
  // The load takes effect at the end of a frame; run that frame so that the
  // next line sees the new scene.
  AdvanceFrames(1);
  // Being the active scene is the sole proof of success. Otherwise the likely causes are tried in
  // turn: a quit, which may have kept the frame from running, then the engine's own error, and
  // last a plain statement of which scene is active.
  if (engine_.activeScene() == scene) return;
  if (engine_.quitRequested()) throw ConsoleError("the game quit before \"" + scene + "\" was loaded");
  if (!engine_.lastSceneError().empty()) throw ConsoleError(engine_.lastSceneError());
  throw ConsoleError("\"" + scene + "\" was not loaded; the scene is \"" + engine_.activeScene() + "\"");
}

void Console::Help(const Arguments& args) const {
  if (args.size() > 1) throw ConsoleError("usage: help [COMMAND]");
  std::vector<const Forms*> shown;
  const bool all = args.empty();
  // The table is a sorted map, so commands are listed by name, with the forms of the print words
  // directly after those of `print`.
  for (const auto& [name, entry] : commands_) {
    if (all || args[0] == name) shown.push_back(&entry.forms);
    if (name == "print" && (all || args[0] == name)) {
      for (const auto& printer : printers_) shown.push_back(&printer.second.forms);
    }
  }
  if (shown.empty()) throw ConsoleError("no command \"" + args[0] + "\" (help lists them)");
  std::size_t width = 0;
  for (const Forms* forms : shown) {
    for (const Form& f : *forms) width = std::max(width, f.form.size() + 2);
  }
  for (const Forms* forms : shown) PrintForms(out_, *forms, width);
}

// The handlers capture `this` and are stored in the console, so it has to stay where it was
// constructed for as long as they may run.
void Console::RegisterCoreCommands() {
  Register("help", {{"help [COMMAND]", "the commands and their forms (of COMMAND alone)"}},
           [this](const Arguments& args) { Help(args); });
  Register("wait",
           {{"wait SECONDS", "advance virtual time by SECONDS (0 to 86400), in whole frames of 1/60 s"}},
           [this](const Arguments& args) {
             ExpectCount(args, 1, "wait SECONDS");
             // The upper bound matches that of `frames`: 86400 s at 60 frames a second is 5184000
             // frames.
             AdvanceSeconds(ParseNumber(args[0], "SECONDS", 0, maxWaitSeconds));
           });
  Register("frames", {{"frames N", "advance N frames of 1/60 s (0 to 5184000)"}},
           [this](const Arguments& args) {
             ExpectCount(args, 1, "frames N");
             AdvanceFrames(ParseWhole(args[0], "N", 0, maxFrames));
           });
  Register("load",
           {{"load SCENE",
             "load a scene by name as the game would, running the frame that loads it; of two "
             "different loads asked for in one frame the first goes ahead"}},
           [this](const Arguments& args) {
             ExpectCount(args, 1, "load SCENE");
             Load(args[0]);
           });
  Register("print",
           {{"print PATH",
             "an object's active state, tag, layer, placement and the fields of its components; "
             "PATH is object names joined by /"}},
           [this](const Arguments& args) { Print(args); });
  RegisterPrint("tree",
                {{"print tree [PATH]",
                  "the names of the scene's objects (or of PATH and those under it), "
                  "indented by depth"}},
                [this](const Arguments& args) {
                  if (args.size() > 1) throw ConsoleError("usage: print tree [PATH]");
                  if (args.empty()) {
                    for (const GameObject* root : engine_.RootObjects()) PrintTree(out_, *root, 0);
                    return;
                  }
                  const PathLookup found = FindByPath(engine_, args[0]);
                  if (!found.object) throw ConsoleError(found.error);
                  PrintTree(out_, *found.object, 0);
                });
  RegisterPrint("scene", {{"print scene", "`scene = NAME`, the active scene"}},
                [this](const Arguments& args) {
                  ExpectCount(args, 0, "print scene");
                  out_ << "scene = " << engine_.activeScene() << "\n";
                });
  RegisterPrint("timescale", {{"print timescale", "`timescale = V`"}}, [this](const Arguments& args) {
    ExpectCount(args, 0, "print timescale");
    out_ << "timescale = " << FormatFloat(engine_.time().timeScale) << "\n";
  });
  RegisterPrint("log", {{"print log", "`log LINE` for each log line written since the last print log"}},
                [this](const Arguments& args) {
                  // Checked before TakeRecent, so that a line with stray words does not use up the
                  // log lines.
                  ExpectCount(args, 0, "print log");
                  for (const std::string& line : Log::TakeRecent()) out_ << "log " << line << "\n";
                });
  RegisterPrint("time", {{"print time", "scaled and real time in seconds, and the frame count"}},
                [this](const Arguments& args) {
                  ExpectCount(args, 0, "print time");
                  out_ << "time = " << FormatFloat(static_cast<float>(engine_.time().time)) << "\n";
                  out_ << "realtime = " << FormatFloat(static_cast<float>(engine_.time().realtime)) << "\n";
                  out_ << "frame = " << engine_.time().frameCount << "\n";
                });
}

}  // namespace qv
