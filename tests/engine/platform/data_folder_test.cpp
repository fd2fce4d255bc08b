/*
 * Runs DefaultDataFolder() under chosen values of XDG_DATA_HOME and HOME, and EnsureFolder() on
 * real paths inside a temporary folder. The environment belongs to the whole process, so a test
 * that changes it holds ScopedVariable objects for its full length and leaves the old values
 * behind. The parameterised cases have an absolute HOME; a separate test covers the fallback to
 * the account database.
 */
#include "engine/platform/data_folder.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "temp_folder.h"

namespace qv {
namespace {

// Sets or clears an environment variable for one test and restores it after.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
    // Copied before the change, because setenv() and unsetenv() may invalidate the pointer from
    // getenv(). A variable that was unset leaves old_ without a value, so the destructor unsets it
    // again instead of setting it to an empty string.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedVariable() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  // Only the pointer is kept, so the name must outlive this object; the tests pass string
  // literals.
  const char* name_;
  std::optional<std::string> old_;
};

struct FolderCase {
  const char* name;
  // No value means the variable is unset, while "" means it is set but empty. Both must lead to
  // the folder under HOME.
  std::optional<std::string> dataHome;
  std::optional<std::string> home;
  std::string expected;
};

class DefaultDataFolderTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(DefaultDataFolderTest, FollowsTheXdgRules) {
  const FolderCase& c = GetParam();
  ScopedVariable dataHome("XDG_DATA_HOME", c.dataHome);
  ScopedVariable home("HOME", c.home);
  EXPECT_EQ(DefaultDataFolder(), std::filesystem::path(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Environments, DefaultDataFolderTest,
    ::testing::Values(FolderCase{"AbsoluteDataHome", "/srv/data", "/home/ann", "/srv/data/quorvel"},
                      FolderCase{"RelativeDataHomeIsIgnored", "data/here", "/home/ann",
                                 "/home/ann/.local/share/quorvel"},
                      FolderCase{"EmptyDataHomeIsIgnored", "", "/home/ann", "/home/ann/.local/share/quorvel"},
                      FolderCase{"NoDataHome", std::nullopt, "/home/ann", "/home/ann/.local/share/quorvel"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DataFolder, WithoutUsableHomeVariableTheAccountsHomeIsUsed) {
  ScopedVariable dataHome("XDG_DATA_HOME", std::nullopt);
  ScopedVariable home("HOME", "relative/home");
  const passwd* account = getpwuid(getuid());
  if (!account) {
    // No account database (the browser build's Node): no folder is guessed.
    EXPECT_EQ(DefaultDataFolder(), std::filesystem::path());
    return;
  }
  EXPECT_EQ(DefaultDataFolder(), std::filesystem::path(account->pw_dir) / ".local/share/quorvel");
}

TEST(DataFolder, EnsureFolderCreatesMissingParents) {
  testing::TempFolder temp;
  std::filesystem::path folder = temp / "a/b/quorvel";
  std::string error;
  EXPECT_TRUE(EnsureFolder(folder, error)) << error;
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_TRUE(EnsureFolder(folder, error)) << "an existing folder is fine";
}

TEST(DataFolder, EnsureFolderReportsAFileInTheWay) {
  testing::TempFolder temp;
  testing::WriteBytes(temp / "occupied", "x");
  // The first path is the file itself, the second needs that file as a parent folder. In both
  // cases the error must name the folder asked for.
  for (const std::filesystem::path& folder : {temp / "occupied", temp / "occupied/quorvel"}) {
    std::string error;
    EXPECT_FALSE(EnsureFolder(folder, error));
    EXPECT_NE(error.find(folder.string()), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace qv
