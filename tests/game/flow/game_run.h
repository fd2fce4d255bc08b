#pragma once
// Plays the real program headless on a console script, in a fresh data
// folder, and reads back the facts it printed. Used by the play-through
// tests of this folder.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace qv::flow {

struct GameRun {
  std::string output;  // everything printed, errors included
  int status = -1;     // the program's exit status
};

// The folder `use` of this test's run ("data", "levels" …), emptied.
inline std::filesystem::path RunFolder(const std::string& use) {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = "quorvel-flow-" + std::string(test->test_suite_name()) + "-" + test->name() + "-" + use;
  std::replace(name.begin(), name.end(), '/', '_');
  const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / name;
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

// The course fixtures of this folder, by file name.
inline std::filesystem::path Course(const std::string& file) {
  return std::filesystem::path(QV_SOURCE_DIR) / "tests/game/flow/levels" / file;
}

// A levels folder whose level 1 and level 2 are `course`, with the game's
// prefabs, so that the menu's Play reaches the course as it reaches level 1.
inline std::filesystem::path LevelsFolderWith(const std::filesystem::path& course) {
  const std::filesystem::path levels = RunFolder("levels");
  std::filesystem::create_directory_symlink(std::filesystem::path(QV_SOURCE_DIR) / "levels/prefabs",
                                            levels / "prefabs");
  for (const char* name : {"level_1.json", "level_2.json"}) std::filesystem::copy_file(course, levels / name);
  return levels;
}

struct RunOptions {
  std::string arguments;               // e.g. "--level-file FILE"
  std::filesystem::path levelsFolder;  // empty: the game's own levels
};

// The course opened directly, as --level-file opens it.
inline RunOptions OpenCourse(const std::string& file) { return {"--level-file " + Course(file).string(), {}}; }

// The program on `script` with its saved state in `dataFolder`, which runs
// after it may find as this one left it. `prefix` goes before the command
// (e.g. to run it as another user).
inline GameRun PlayScriptIn(const std::filesystem::path& dataFolder, const std::string& script,
                            const RunOptions& options = {}, const std::string& prefix = {}) {
  const std::filesystem::path folder = RunFolder("script");
  const std::filesystem::path file = folder / "script.txt";
  std::ofstream(file) << script;
  std::filesystem::permissions(folder, std::filesystem::perms::all);
  std::filesystem::permissions(file, std::filesystem::perms::owner_all | std::filesystem::perms::others_read |
                                         std::filesystem::perms::group_read);
  std::string command;
  if (!options.levelsFolder.empty()) command = "QV_LEVELS_DIR=" + options.levelsFolder.string() + " ";
  command += prefix + std::string(QV_QUORVEL_EXE) + " --headless --data-dir " + dataFolder.string() + " " +
             options.arguments + " --script " + file.string() + " 2>&1";
  GameRun run;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) run.output += buffer.data();
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
  return run;
}

inline GameRun PlayScript(const std::string& script, const RunOptions& options = {}) {
  return PlayScriptIn(RunFolder("run") / "data", script, options);
}

// Every value printed for the fact `name` ("backstate", "pref saveCoins",
// "pause.active" …), in the order printed.
inline std::vector<std::string> Values(const std::string& output, const std::string& name) {
  std::vector<std::string> values;
  std::istringstream lines(output);
  const std::string prefix = name + " = ";
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with(prefix)) values.push_back(line.substr(prefix.size()));
  }
  return values;
}

// The lines of `print cues` output ("cue Click", "music PauseMusic" …).
inline std::vector<std::string> CueLines(const std::string& output) {
  std::vector<std::string> cues;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("cue ") || line.starts_with("music ")) cues.push_back(line);
  }
  return cues;
}

// What was printed after the `occurrence`-th line that starts with `marker`
// (counting from 1); empty when there are fewer such lines.
inline std::string After(const std::string& output, const std::string& marker, int occurrence) {
  const std::string text = "\n" + output;
  std::size_t at = 0;
  for (int seen = 0; seen < occurrence; ++seen) {
    at = text.find("\n" + marker, seen == 0 ? 0 : at + 1);
    if (at == std::string::npos) return {};
  }
  const std::size_t lineEnd = text.find('\n', at + 1);
  return lineEnd == std::string::npos ? std::string() : text.substr(lineEnd + 1);
}

struct Point {
  float x = 0, y = 0, z = 0;
};

// A printed vector "(x, y, z)".
inline Point ParsePoint(const std::string& text) {
  Point p;
  char open = 0, comma1 = 0, comma2 = 0;
  std::istringstream in(text);
  in >> open >> p.x >> comma1 >> p.y >> comma2 >> p.z;
  return p;
}

}  // namespace qv::flow
