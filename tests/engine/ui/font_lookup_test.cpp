// The interface font as the desktop finds it, through fontconfig.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/font.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// Creating a folder that already exists is no error, so this can be called repeatedly. The name
// differs from the one in font_test.cpp, which keeps the two sets of files apart.
fs::path ScratchFolder() {
  const fs::path folder = fs::path(::testing::TempDir()) / "qv_font_lookup_test";
  fs::create_directories(folder);
  return folder;
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

// A fontconfig set-up that knows only the fonts copied into a folder of its own.
fs::path FontconfigWith(const std::string& name, const std::vector<std::string>& dejavuFiles) {
  const fs::path folder = ScratchFolder() / ("fontconfig-" + name);
  // Fonts left from an earlier run would count as installed, and copying over an existing file
  // would throw.
  fs::remove_all(folder);
  fs::create_directories(folder / "fonts");
  for (const std::string& file : dejavuFiles)
    fs::copy_file(fs::path("/usr/share/fonts/truetype/dejavu") / file, folder / "fonts" / file);
  const fs::path config = folder / "fonts.conf";
  // The temporary stream closes at the end of this statement, so the file is complete before its
  // path is returned. The cache goes into the same folder, away from the user's own.
  std::ofstream(config) << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
                        << "  <dir>" << (folder / "fonts").string() << "</dir>\n"
                        << "  <cachedir>" << (folder / "cache").string() << "</cachedir>\n</fontconfig>\n";
  return config;
}

TEST(FontLookup, FontconfigGivesDejaVuSansBoldFirstAnyBoldSansSerifOtherwiseAndNoRegularFont) {
  struct Case {
    const char* what;
    std::vector<std::string> installed;
    const char* expected;  // the file found, or empty for none
  };
  // The second case accepts a monospaced bold face, while the third shows that a regular one is
  // refused even when nothing else is there.
  const Case cases[] = {
      {"DejaVu Sans Bold among others", {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSansMono-Bold.ttf"},
       "DejaVuSans-Bold.ttf"},
      {"only another bold sans-serif", {"DejaVuSans.ttf", "DejaVuSansMono-Bold.ttf"}, "DejaVuSansMono-Bold.ttf"},
      {"only a regular face", {"DejaVuSans.ttf"}, ""},
      {"no font at all", {}, ""},
  };
  int index = 0;
  for (const Case& c : cases) {
    // The setting changes between lookups in one process, so a result remembered from an earlier
    // case would fail the next one.
    setenv("FONTCONFIG_FILE", FontconfigWith(std::to_string(index++), c.installed).c_str(), 1);
    std::string error;
    const std::unique_ptr<Font> font = Font::LoadDefault(error);
    const fs::path found = Font::DefaultPath();
    // Cleared only after both lookups, which need it, and before the assertions, since a failing
    // ASSERT leaves the test at once.
    unsetenv("FONTCONFIG_FILE");
    if (*c.expected) {
      ASSERT_NE(font, nullptr) << c.what << ": " << error;
      EXPECT_EQ(found.filename(), c.expected) << c.what;
    } else {
      EXPECT_EQ(font, nullptr) << c.what << ": " << found;
      EXPECT_TRUE(found.empty()) << c.what << ": " << found;
      // The message must tell the user which package to install and which font was wanted.
      EXPECT_NE(error.find("fonts-dejavu-core"), std::string::npos) << c.what << ": " << error;
      EXPECT_NE(error.find("DejaVu Sans Bold"), std::string::npos) << c.what << ": " << error;
    }
  }
}

// Uses the machine's own configuration, so it passes only where that font is installed.
TEST(FontLookup, TheSystemsFontconfigFindsTheInstalledDejaVuSansBold) {
  EXPECT_EQ(Font::DefaultPath().filename(), "DejaVuSans-Bold.ttf") << Font::DefaultPath();
}

}  // namespace
}  // namespace qv
