// The game as a packager installs it: into a prefix of its own, run from
// elsewhere with the source tree's levels out of reach, its desktop entry,
// metainfo and manual page passing the validators.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "program_run.h"

namespace qv::install {
namespace {

namespace fs = std::filesystem;

// The desktop entry and the metainfo are installed under this id, while the program, icons and
// manual page go by plain `quorvel`.
const char* const appId = "com.quorvel.Quorvel";

// The game is installed once for the whole suite and every test works on that one prefix, so a
// test that changes it must put it back before it ends. The shared state is static because
// GoogleTest makes a new fixture object for each test.
class InstalledGame : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    prefix_ = new fs::path(TestFolderForSuite());
    // A failed install is only recorded here. `SetUp` then asserts on it before each test, which
    // keeps the test's body from running and shows the install's output.
    const CommandRun install =
        RunCommand("cmake --install " + Quoted(QV_BINARY_DIR) + " --prefix " + Quoted(*prefix_));
    installOutput_ = new std::string(install.output);
    installed_ = install.status == 0;
  }
  static void TearDownTestSuite() {
    fs::remove_all(*prefix_);
    delete prefix_;
    delete installOutput_;
  }
  void SetUp() override { ASSERT_TRUE(installed_) << *installOutput_; }

  static fs::path TestFolderForSuite() {
    // The process id keeps test programs running at the same time out of each other's prefix. Ids
    // come round again, so a leftover folder is cleared first: an old file in it could pass for an
    // installed one.
    const fs::path folder = fs::path(::testing::TempDir()) / ("quorvel-prefix-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
  }

  // The installed program on `script`, started in another folder, in a mount
  // namespace where the source tree's levels folder is an empty one (the
  // build tree's levels lead there too).
  CommandRun RunInstalled(const std::string& script) {
    const fs::path work = TestFolder("work");
    const fs::path empty = TestFolder("empty");
    const fs::path file = WriteScript(work, script);
    const fs::path sourceLevels = fs::path(QV_SOURCE_DIR) / "levels";
    // Each step runs only if the one before it succeeded. The check for `level_1.json` proves that
    // the empty folder really covers the source levels; without it a run could pass on the wrong
    // files. The mount belongs to the namespace `unshare` makes and goes away with it, so nothing
    // has to be unmounted.
    const std::string inner = "mount --bind " + Quoted(empty) + " " + Quoted(sourceLevels) + " && [ ! -e " +
                              Quoted(sourceLevels / "level_1.json") + " ] && cd " + Quoted(work) + " && " +
                              Quoted(*prefix_ / "bin/quorvel") + " --headless --data-dir " +
                              Quoted(work / "data") + " --script " + Quoted(file);
    return RunCommand("unshare --mount sh -c \"" + inner + "\"");
  }

  // Making a mount namespace takes rights that a container or a plain user may lack, so the tests
  // that need one ask here first and skip.
  static bool CanHideFolders() { return RunCommand("unshare --mount true").status == 0; }

  static fs::path* prefix_;
  static std::string* installOutput_;
  static bool installed_;
};

fs::path* InstalledGame::prefix_ = nullptr;
std::string* InstalledGame::installOutput_ = nullptr;
bool InstalledGame::installed_ = false;

TEST_F(InstalledGame, LaysOutTheProgramItsLevelsDesktopEntryIconsMetainfoAndManualPage) {
  std::vector<fs::path> files{"bin/quorvel",
                              "share/quorvel/levels/level_1.json",
                              "share/quorvel/levels/level_30.json",
                              "share/quorvel/levels/prefabs",
                              std::string("share/applications/") + appId + ".desktop",
                              std::string("share/metainfo/") + appId + ".metainfo.xml",
                              "share/icons/hicolor/scalable/apps/quorvel.svg",
                              "share/man/man6/quorvel.6.gz",
                              "share/doc/quorvel/copyright",
                              "share/doc/quorvel/changelog.gz"};
  // Size 16, for example, asks for `share/icons/hicolor/16x16/apps/quorvel.png`.
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
    const std::string square = std::to_string(size) + "x" + std::to_string(size);
    files.push_back("share/icons/hicolor/" + square + "/apps/quorvel.png");
  }
  for (const fs::path& file : files) EXPECT_TRUE(fs::exists(*prefix_ / file)) << file;
  EXPECT_FALSE(fs::exists(*prefix_ / "share/quorvel/levels/README.md"));
}

TEST_F(InstalledGame, RunsFromAnotherFolderWithoutTheSourceTreeAndReachesALiveRunOfLevelOne) {
  if (!CanHideFolders()) GTEST_SKIP() << "this system gives no mount namespace to hide the source levels in";
  const CommandRun run = RunInstalled(
      "load Level_1\nwait 4.5\nprint scene\ntap TapSkipControl\nwait 2\ntap TapToStart\nwait 1\n"
      "print Gameplay\nprint backstate\n");
  ASSERT_EQ(run.status, 0) << run.output;
  // The newline is part of the match: without it `scene = Level_12` would pass as well.
  EXPECT_NE(run.output.find("scene = Level_1\n"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Gameplay.Gameplay.playGame = true\n"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("backstate = pause\n"), std::string::npos) << run.output;
}

TEST_F(InstalledGame, WithItsLevelsGoneSaysWhereItLookedAndDoesNotStart) {
  if (!CanHideFolders()) GTEST_SKIP() << "this system gives no mount namespace to hide the source levels in";
  const fs::path levels = *prefix_ / "share/quorvel/levels";
  fs::rename(levels, *prefix_ / "levels.away");
  const CommandRun run = RunInstalled("print scene\n");
  // Put back before the checks, as the other tests use the same prefix.
  fs::rename(*prefix_ / "levels.away", levels);
  EXPECT_EQ(run.status, 1) << run.output;
  // Status 1 is not enough by itself, since the shell's own check in `RunInstalled` also ends with
  // 1 when it fails. The message shows that the program ran and looked in the prefix.
  EXPECT_NE(run.output.find(levels.string() + " does not exist"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("--data-path"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("scene ="), std::string::npos) << run.output;
}

TEST_F(InstalledGame, DesktopEntryMetainfoAndManualPagePassTheirValidators) {
  const fs::path share = *prefix_ / "share";
  const CommandRun desktop =
      RunCommand("desktop-file-validate " + Quoted(share / "applications" / (std::string(appId) + ".desktop")));
  EXPECT_EQ(desktop.status, 0) << desktop.output;
  // The validator can print warnings and still return 0, so its output has to be empty too.
  EXPECT_EQ(desktop.output, "");
  const CommandRun metainfo = RunCommand("appstreamcli validate --no-net --explain " +
                                         Quoted(share / "metainfo" / (std::string(appId) + ".metainfo.xml")));
  EXPECT_EQ(metainfo.status, 0) << metainfo.output;
  // The manual page as lintian reads it: every warning of man and groff shown.
  const CommandRun manual =
      RunCommand("LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z " +
                 Quoted(share / "man/man6/quorvel.6.gz") + " >/dev/null");
  EXPECT_EQ(manual.status, 0) << manual.output;
  // The formatted page itself went to `/dev/null`, so it cannot show up here.
  EXPECT_EQ(manual.output, "");
  // Piping through `cat` keeps `man` from opening a pager. The status would be that of `cat`, so
  // only the text is checked.
  const CommandRun text = RunCommand("MANWIDTH=80 man -l " + Quoted(share / "man/man6/quorvel.6.gz") + " | cat");
  EXPECT_NE(text.output.find("--data-path"), std::string::npos) << text.output;
}

}  // namespace
}  // namespace qv::install
