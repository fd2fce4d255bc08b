/*
 * Plays one scripted level twice in separate headless processes and compares what they print,
 * character by character. Each run gets an emptied folder of its own, so nothing saved by the
 * first can influence the second. Standard error is left out of the comparison, and a failing exit
 * status is reported together with the output.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

namespace qv {
namespace {

// A scripted run of a level: start it, steer, and print the ball's path and
// what was saved. Two runs must print the same.
const char* const script = R"(wait 4
tap TapSkipControl
wait 3
tap TapToStart
wait 2.5
tilt 0 0.3 -0.95
wait 1
print playerBall
tilt 0.2 0.3 -0.93
wait 1.5
print playerBall
tilt -0.2 0.2 -0.96
wait 2
print playerBall
print Gameplay
print pref starsCollected
print pref falls
)";

std::string RunOnce(const std::filesystem::path& dir) {
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const auto file = dir / "script.txt";
  std::ofstream(file) << script;
  const std::string command = std::string(QV_QUORVEL_EXE) + " --headless --level 1 --data-dir " +
                              (dir / "data").string() + " --script " + file.string() + " 2>/dev/null";
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  std::array<char, 512> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
  EXPECT_EQ(pclose(pipe), 0) << output;
  return output;
}

TEST(Determinism, TheSameScriptedRunGivesTheSameBallPathAndSavedState) {
  // The process id keeps test programs running at the same time out of each other's folders.
  const auto base = std::filesystem::temp_directory_path() / ("quorvel-determinism-" + std::to_string(::getpid()));
  const std::string first = RunOnce(base / "a");
  const std::string second = RunOnce(base / "b");
  // Without this check, two runs that printed nothing useful would count as equal.
  ASSERT_NE(first.find("playerBall.position"), std::string::npos) << first;
  EXPECT_EQ(std::hash<std::string>{}(first), std::hash<std::string>{}(second));
  EXPECT_EQ(first, second);
  std::filesystem::remove_all(base);
}

}  // namespace
}  // namespace qv
