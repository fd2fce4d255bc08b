/*
 * Runs the program headless once for each course file found, pipes it a short script, and judges
 * the course by the text it prints.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace qv {
namespace {

// Every level and test course in the repository opens through the real
// program without an error.
std::vector<std::filesystem::path> CourseFiles() {
  std::vector<std::filesystem::path> files;
  const std::filesystem::path levels = std::filesystem::path(QV_SOURCE_DIR) / "levels";
  for (const auto& folder : {levels, levels / "tests"}) {
    // The iterator does not descend, so levels/tests is listed separately and JSON files in other
    // subfolders are not taken for courses.
    for (const auto& item : std::filesystem::directory_iterator(folder)) {
      if (item.path().extension() == ".json") files.push_back(item.path());
    }
  }
  return files;
}

std::string RunCommand(const std::string& command) {
  std::string output;
  // The pipe carries standard output only; 2>&1 adds the error stream, so error messages reach the
  // returned text.
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  std::array<char, 512> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
  pclose(pipe);
  return output;
}

TEST(LevelFiles, EveryCourseOpensWithoutAnError) {
  const auto files = CourseFiles();
  // With an empty list the loop below would pass without opening anything.
  ASSERT_GE(files.size(), 3u);
  // The process id keeps the data of simultaneous runs apart.
  const auto data = std::filesystem::temp_directory_path() / ("quorvel-courses-" + std::to_string(::getpid()));
  for (const auto& file : files) {
    const std::string output = RunCommand("printf 'wait 1\\nprint scene\\nprint playerBall\\n' | " +
                                   std::string(QV_QUORVEL_EXE) + " --headless --data-dir " + data.string() +
                                   " --level-file " + file.string() + " --script -");
    // Needed beside the next check, since a program that never started might print no error
    // either.
    EXPECT_NE(output.find("scene = LevelFile"), std::string::npos) << file << "\n" << output;
    EXPECT_EQ(output.find("error"), std::string::npos) << file << "\n" << output;
  }
  std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace qv
