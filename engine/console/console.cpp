#include "engine/console/console.h"

#include <cmath>
#include <sstream>

#include "engine/console/object_path.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace qv {

double ParseNumber(const std::string& text, std::string_view what) {
  std::size_t used = 0;
  double value = 0;
  try {
    value = std::stod(text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used != text.size() || !std::isfinite(value)) {
    throw ConsoleError(std::string(what) + " must be a number, not \"" + text + "\"");
  }
  return value;
}

long ParseWhole(const std::string& text, std::string_view what) {
  std::size_t used = 0;
  long value = 0;
  try {
    value = std::stol(text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used != text.size()) throw ConsoleError(std::string(what) + " must be a whole number, not \"" + text + "\"");
  return value;
}

Console::Console(Engine& engine, std::ostream& out, std::ostream& err) : engine_(engine), out_(out), err_(err) {
  RegisterCoreCommands();
}

void Console::Register(std::string name, Command command) { commands_[std::move(name)] = std::move(command); }
void Console::RegisterPrint(std::string word, Command command) { printers_[std::move(word)] = std::move(command); }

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
  if (it == commands_.end()) throw ConsoleError("unknown command \"" + words.front() + "\"");
  words.erase(words.begin());
  it->second(words);
}

int Console::Run(std::istream& script, std::string_view sourceName) {
  std::string line;
  int number = 0;
  while (std::getline(script, line)) {
    ++number;
    try {
      Execute(line);
    } catch (const ConsoleError& error) {
      out_.flush();
      err_ << sourceName << ":" << number << ": error: " << error.what() << "\n";
      return errorStatus;
    }
    out_.flush();
    if (engine_.quitRequested()) break;
  }
  return 0;
}

void Console::AdvanceFrames(long frames) {
  for (long i = 0; i < frames && !engine_.quitRequested(); ++i) engine_.Frame(frameLength);
}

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
    for (const FieldEntry& entry : fields.Entries()) out << prefix << entry.name << " = " << FormatField(entry) << "\n";
  }
}

}  // namespace

void Console::Print(const Arguments& args) {
  if (args.empty()) throw ConsoleError("usage: print PATH | print WHAT");
  if (const auto it = printers_.find(args.front()); it != printers_.end()) {
    it->second(Arguments(args.begin() + 1, args.end()));
    return;
  }
  ExpectCount(args, 1, "print PATH");
  const PathLookup found = FindByPath(engine_, args.front());
  if (!found.object) throw ConsoleError(found.error);
  PrintObject(out_, args.front(), *found.object);
}

void Console::RegisterCoreCommands() {
  Register("wait", [this](const Arguments& args) {
    ExpectCount(args, 1, "wait SECONDS");
    const double seconds = ParseNumber(args[0], "SECONDS");
    if (seconds < 0) throw ConsoleError("SECONDS cannot be negative");
    AdvanceSeconds(seconds);
  });
  Register("frames", [this](const Arguments& args) {
    ExpectCount(args, 1, "frames N");
    const long frames = ParseWhole(args[0], "N");
    if (frames < 0) throw ConsoleError("N cannot be negative");
    AdvanceFrames(frames);
  });
  Register("load", [this](const Arguments& args) {
    ExpectCount(args, 1, "load SCENE");
    if (!engine_.LoadScene(args[0])) throw ConsoleError(engine_.lastSceneError());
    // The game's loads take effect at the end of a frame; run that frame so
    // the next line sees the new scene.
    AdvanceFrames(1);
    if (engine_.activeScene() != args[0]) throw ConsoleError(engine_.lastSceneError());
  });
  Register("print", [this](const Arguments& args) { Print(args); });
  RegisterPrint("scene", [this](const Arguments& args) {
    ExpectCount(args, 0, "print scene");
    out_ << "scene = " << engine_.activeScene() << "\n";
  });
  RegisterPrint("timescale", [this](const Arguments& args) {
    ExpectCount(args, 0, "print timescale");
    out_ << "timescale = " << FormatFloat(engine_.time().timeScale) << "\n";
  });
  RegisterPrint("log", [this](const Arguments& args) {
    ExpectCount(args, 0, "print log");
    for (const std::string& line : Log::TakeRecent()) out_ << "log " << line << "\n";
  });
  RegisterPrint("time", [this](const Arguments& args) {
    ExpectCount(args, 0, "print time");
    out_ << "time = " << FormatFloat(static_cast<float>(engine_.time().time)) << "\n";
    out_ << "realtime = " << FormatFloat(static_cast<float>(engine_.time().realtime)) << "\n";
    out_ << "frame = " << engine_.time().frameCount << "\n";
  });
}

}  // namespace qv
