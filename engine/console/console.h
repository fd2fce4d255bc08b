#pragma once
// The automation console: runs a script of commands, one per line, against a
// running engine, advancing virtual time only when told to, and prints one
// fact per line as `NAME = VALUE`. Owned by the host; commands are registered
// by name (`print` sub-commands separately) so that each concern adds its own,
// each with its forms, which `help` lists.

#include <functional>
#include <istream>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class Engine;

// Thrown by a command for bad input; the console adds the line number.
class ConsoleError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Console {
 public:
  using Arguments = std::vector<std::string>;
  using Command = std::function<void(const Arguments&)>;
  // One way of writing a command ("touch down|move|up FINGER X Y") and what
  // it does, as `help` prints it.
  struct Form {
    std::string form;
    std::string summary;
  };
  using Forms = std::vector<Form>;

  static constexpr double frameLength = 1.0 / 60.0;
  static constexpr int errorStatus = 2;
  // The longest single `wait` or `frames`: a day of virtual time. Longer runs
  // repeat the command; the bound keeps the frame count far from overflow.
  static constexpr double maxWaitSeconds = 86400;
  static constexpr long maxFrames = 5184000;

  Console(Engine& engine, std::ostream& out, std::ostream& err);

  Engine& engine() const { return engine_; }
  std::ostream& out() const { return out_; }

  // `name` is the first word; the arguments are the words after it.
  void Register(std::string name, Forms forms, Command command);
  // `print WORD …`; anything else after `print` is a PATH.
  void RegisterPrint(std::string word, Forms forms, Command command);

  // Runs every line; stops at the first error and returns errorStatus, or 0.
  int Run(std::istream& script, std::string_view sourceName);
  // Runs line `number` of a script as Run does: false once it failed, the
  // error reported against `sourceName:number`. For hosts that run a script
  // a few lines at a time between the browser's frames.
  bool RunLine(std::string_view line, int number, std::string_view sourceName);
  // One line; throws ConsoleError.
  void Execute(std::string_view line);

  // Advances virtual time by whole frames (stops early when the game quits).
  void AdvanceFrames(long frames);
  void AdvanceSeconds(double seconds);

  // Splits a line into words; double quotes group words, `\"` escapes.
  static Arguments Split(std::string_view line);

 private:
  struct Entry {
    Forms forms;
    Command command;
  };

  void RegisterCoreCommands();
  void Print(const Arguments& args);
  void Load(const std::string& scene);
  void Help(const Arguments& args) const;

  Engine& engine_;
  std::ostream& out_;
  std::ostream& err_;
  std::map<std::string, Entry, std::less<>> commands_;
  std::map<std::string, Entry, std::less<>> printers_;
};

// Number arguments. Each throws ConsoleError naming the argument (`what`)
// when the text is not a number of that kind or lies outside [min, max].
double ParseNumber(const std::string& text, std::string_view what, double min, double max);
// Any finite value a float holds (positions, tilt, float preferences).
float ParseFloat(const std::string& text, std::string_view what);
long ParseWhole(const std::string& text, std::string_view what, long min, long max);

}  // namespace qv
