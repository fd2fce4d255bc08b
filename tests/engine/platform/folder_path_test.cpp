// Files named by outside input stay inside the folder they are meant for:
// relative names with sub-folders pass, anything that leads out is refused
// with the reason.

#include "engine/platform/folder_path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "temp_folder.h"

namespace qv::testing {
namespace {

// A folder of its own for each test: the browser build's test programs run
// in shards side by side, all with the same process id.
class FolderPath : public ::testing::Test {
 protected:
  FolderPath() : base(temp.path()), folder(base / "data") {
    std::filesystem::create_directories(folder / "shots");
    std::filesystem::create_directories(base / "elsewhere");
  }
  TempFolder temp;
  std::filesystem::path base;
  std::filesystem::path folder;
};

TEST_F(FolderPath, RelativeNamesLandInsideTheFolder) {
  for (const char* name : {"screenshot.png", "shots/share.png", "./a.png", "new/deeper/b.png", "..png"}) {
    std::string error;
    const auto path = PathInFolder(folder, name, error);
    ASSERT_TRUE(path) << name << ": " << error;
    EXPECT_EQ(*path, folder / std::filesystem::path(name).lexically_normal()) << name;
  }
}

TEST_F(FolderPath, NamesThatLeadOutOrNameNoFileAreRefusedWithTheReason) {
  struct Case {
    std::string name;
    const char* reason;
  };
  const Case cases[] = {
      {"../outside.png", "through \"..\""},
      {"shots/../../outside.png", "through \"..\""},
      {"..", "through \"..\""},
      {"/tmp/outside.png", "is an absolute path"},
      {"", "the file name is empty"},
      {"shots/", "names a folder"},
      {".", "names a folder"},
      {std::string("a\0b.png", 7), "NUL"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(PathInFolder(folder, c.name, error)) << c.name;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
  }
}

TEST_F(FolderPath, ALinkInsideTheFolderThatPointsOutIsRefused) {
  std::filesystem::create_directory_symlink(base / "elsewhere", folder / "out");
  std::filesystem::create_symlink(base / "elsewhere" / "x.png", folder / "x.png");
  std::filesystem::create_directory_symlink(base / "nowhere", folder / "gone");
  for (const char* name : {"out/shot.png", "x.png", "gone/shot.png"}) {
    std::string error;
    EXPECT_FALSE(PathInFolder(folder, name, error)) << name;
    EXPECT_NE(error.find("through a link"), std::string::npos) << name << ": " << error;
  }
  // The same link, its target made: still outside.
  std::ofstream(base / "elsewhere" / "x.png") << "x";
  std::string refused;
  EXPECT_FALSE(PathInFolder(folder, "x.png", refused));
  // A link that stays inside is fine.
  std::filesystem::create_directory_symlink(folder / "shots", folder / "same");
  std::string error;
  EXPECT_TRUE(PathInFolder(folder, "same/y.png", error)) << error;
}

TEST_F(FolderPath, AFolderGivenThroughALinkOrRelativelyStillHoldsItsOwnFiles) {
  std::filesystem::create_directory_symlink(folder, base / "alias");
  std::string error;
  EXPECT_TRUE(PathInFolder(base / "alias", "shots/z.png", error)) << error;
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(base);
  EXPECT_TRUE(PathInFolder("data", "z.png", error)) << error;
  EXPECT_FALSE(PathInFolder("data", "../z.png", error));
  std::filesystem::current_path(previous);
}

}  // namespace
}  // namespace qv::testing
