// --data-path names the folder of the game's own files; one without levels
// stops the start with an error saying where the program looked.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "program_run.h"

namespace qv::install {
namespace {

namespace fs = std::filesystem;

CommandRun RunWithDataPath(const fs::path& dataPath, const std::string& script) {
  const fs::path work = TestFolder("work");
  return RunCommand(Quoted(QV_QUORVEL_EXE) + " --headless --data-dir " + Quoted(work / "data") +
                    " --data-path " + Quoted(dataPath) + " --script " + Quoted(WriteScript(work, script)));
}

TEST(DataPath, ACopyOfTheLevelsElsewhereIsPlayedFromThere) {
  const fs::path files = TestFolder("files");
  fs::copy(fs::path(QV_SOURCE_DIR) / "levels", files / "levels", fs::copy_options::recursive);
  // Level 3 is missing from the copy only, which shows where the levels come from.
  fs::remove(files / "levels/level_3.json");
  const CommandRun run = RunWithDataPath(files, "load Level_2\nframes 2\nprint scene\nload Level_3\nframes 2\n");
  EXPECT_EQ(run.status, 2) << run.output;
  EXPECT_NE(run.output.find("scene = Level_2\n"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Level_3"), std::string::npos) << run.output;
}

TEST(DataPath, AFolderWithoutLevelsStopsTheStartNamingWhatWasMissing) {
  struct Case {
    const char* what;
    const char* make;  // "none": no levels folder; "empty": an empty one; "other": files but no level
    const char* says;
  };
  const Case cases[] = {
      {"no levels folder", "none", " does not exist"},
      {"an empty levels folder", "empty", " has no level files"},
      {"a levels folder without level files", "other", " has no level files"},
  };
  for (const Case& c : cases) {
    const fs::path files = TestFolder("files");
    const std::string kind = c.make;
    if (kind != "none") fs::create_directories(files / "levels/prefabs");
    if (kind == "other") std::ofstream(files / "levels/notes.json") << "{}";
    const CommandRun run = RunWithDataPath(files, "print scene\n");
    EXPECT_EQ(run.status, 1) << c.what << ": " << run.output;
    EXPECT_NE(run.output.find((files / "levels").string() + c.says), std::string::npos) << c.what << ": "
                                                                                          << run.output;
    EXPECT_EQ(run.output.find("scene ="), std::string::npos) << c.what << ": " << run.output;
  }
}

TEST(DataPath, IsNamedInTheHelp) {
  const CommandRun run = RunCommand(Quoted(QV_QUORVEL_EXE) + " --help");
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.output.find("--data-path DIR"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace qv::install
