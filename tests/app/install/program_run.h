#pragma once
// Runs a shell command line for the install tests and keeps what it printed.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace qv::install {

struct CommandRun {
  std::string output;  // standard output and errors together
  int status = -1;
};

inline CommandRun RunCommand(const std::string& command) {
  CommandRun run;
  if (FILE* pipe = popen((command + " 2>&1").c_str(), "r")) {
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) run.output += buffer.data();
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
  return run;
}

// The folders the tests made, removed when the program ends (a test that
// fails may still want its folder looked at while it runs).
class MadeFolders {
 public:
  ~MadeFolders() {
    std::error_code ignored;
    for (const std::filesystem::path& folder : folders_) std::filesystem::remove_all(folder, ignored);
  }
  void Add(const std::filesystem::path& folder) { folders_.push_back(folder); }

 private:
  std::vector<std::filesystem::path> folders_;
};

inline void RemoveAtExit(const std::filesystem::path& folder) {
  static MadeFolders made;
  made.Add(folder);
}

// A fresh folder of this test's own under the temporary folder.
inline std::filesystem::path TestFolder(const std::string& use) {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) /
                                       ("quorvel-" + std::string(test->name()) + "-" + use + "-" +
                                        std::to_string(getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  RemoveAtExit(folder);
  return folder;
}

inline std::filesystem::path WriteScript(const std::filesystem::path& folder, const std::string& text) {
  const std::filesystem::path file = folder / "script.txt";
  std::ofstream(file) << text;
  return file;
}

inline std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

}  // namespace qv::install
