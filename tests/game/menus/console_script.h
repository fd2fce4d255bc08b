/*
 * Starts the game as a child process through the shell, collects what it prints through a pipe,
 * and offers a search for whole line endings in the result.
 */
#pragma once
// Runs the game headless on a console script in a fresh data folder and
// returns everything it printed.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace qv::testing {

inline std::string RunConsoleScript(const std::string& script) {
  // Named after the running test, so it has to be called from within one: outside a test
  // current_test_info() is null.
  const std::filesystem::path folder =
      std::filesystem::path(::testing::TempDir()) /
      ("quorvel-screens-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / "script.txt";
  // The temporary stream is closed at the end of this statement, so the script is complete on disk
  // before the game starts.
  std::ofstream(file) << script;
  const std::string command = std::string(QV_QUORVEL_EXE) + " --headless --data-dir " +
                              (folder / "data").string() + " --script " + file.string() + " 2>&1";
  std::string output;
  // If the pipe cannot be opened the result is an empty string.
  if (FILE* pipe = popen(command.c_str(), "r")) {
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
    pclose(pipe);
  }
  std::filesystem::remove_all(folder);
  return output;
}

inline bool PrintedLine(const std::string& output, const std::string& line) {
  // The newline belongs to the match, so "Level_1" is not found in a line ending in "Level_10".
  return output.find(line + "\n") != std::string::npos;
}

}  // namespace qv::testing
