// The console scenarios of this folder, played by the real program as any
// build of the game plays them (the browser's included): headless, from the
// splash, in a fresh data folder, with nothing but the script. A line
// `# expect: FACT` after a command names a line the run must print, and the
// expected lines must come in the order they are written. The output of
// each run is kept in the build tree (scenarios/NAME.out and NAME.err) so
// that two builds of the game can be compared line for line.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace qv::testing {
namespace {

const std::filesystem::path scenarioFolder = std::filesystem::path(QV_SOURCE_DIR) / "tests/scenarios";
constexpr const char* expectMark = "# expect: ";

std::vector<std::string> ScenarioNames() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(scenarioFolder)) {
    if (entry.path().extension() == ".txt") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> Expectations(const std::string& script) {
  std::vector<std::string> facts;
  for (const std::string& line : Lines(script)) {
    if (line.starts_with(expectMark)) facts.push_back(line.substr(std::string(expectMark).size()));
  }
  return facts;
}

struct ScenarioRun {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs in a folder of its own with a data folder named relatively, so that
// nothing in the output depends on where the run happened.
ScenarioRun Play(const std::string& name) {
  const std::filesystem::path folder =
      std::filesystem::path(::testing::TempDir()) / ("quorvel-scenario-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string command = "cd '" + folder.string() + "' && '" + QV_QUORVEL_EXE +
                              "' --headless --data-dir data --script '" +
                              (scenarioFolder / (name + ".txt")).string() + "' >out.txt 2>err.txt";
  const int raw = std::system(command.c_str());
  ScenarioRun run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = ReadFile(folder / "out.txt");
  run.err = ReadFile(folder / "err.txt");
  std::filesystem::remove_all(folder);
  return run;
}

void Keep(const std::string& name, const ScenarioRun& run) {
  const std::filesystem::path kept = std::filesystem::path(QV_BINARY_DIR) / "scenarios";
  std::filesystem::create_directories(kept);
  std::ofstream(kept / (name + ".out"), std::ios::binary) << run.out;
  std::ofstream(kept / (name + ".err"), std::ios::binary) << run.err;
}

class Scenario : public ::testing::TestWithParam<std::string> {};

TEST_P(Scenario, PrintsItsExpectedFactsInOrderAndEndsWell) {
  const std::string& name = GetParam();
  const std::vector<std::string> expected = Expectations(ReadFile(scenarioFolder / (name + ".txt")));
  ASSERT_FALSE(expected.empty()) << name << " expects nothing";
  const ScenarioRun run = Play(name);
  Keep(name, run);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> printed = Lines(run.out);
  auto next = printed.begin();
  for (const std::string& fact : expected) {
    const auto found = std::find(next, printed.end(), fact);
    if (found == printed.end()) {
      const bool anywhere = std::find(printed.begin(), printed.end(), fact) != printed.end();
      ADD_FAILURE() << name << ": \"" << fact << "\" " << (anywhere ? "printed too early" : "never printed")
                    << "\n" << run.out;
      return;
    }
    next = found + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(Scripts, Scenario, ::testing::ValuesIn(ScenarioNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace qv::testing
