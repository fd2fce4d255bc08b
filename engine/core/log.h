#pragma once
// The engine's log. Every line goes to standard error and is also kept so that
// the automation console can print the lines written since it last asked.

#include <string>
#include <string_view>
#include <vector>

namespace qv {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  static void Info(std::string_view line);
  static void Warning(std::string_view line);
  static void Error(std::string_view line);
  static void Write(LogLevel level, std::string_view line);

  // Lines written since the last call, oldest first.
  static std::vector<std::string> TakeRecent();
  // How many lines wait to be taken.
  static std::size_t KeptCount();
  // Silences standard error (the lines are still kept); tests use it.
  static void SetEcho(bool echo);
  // Whether lines are kept for TakeRecent; a host without a console, where
  // nobody takes them, turns it off.
  static void SetKeepRecent(bool keep);
};

}  // namespace qv
