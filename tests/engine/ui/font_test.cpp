/*
 * Tests loading, measuring and text decoding for the interface font. Loading is tried with the
 * real default font, with damaged files built in a scratch folder, and with a path override set
 * through the environment. The measuring tests share one loaded font and check proportions rather
 * than absolute sizes. Decoding of UTF-8 needs no font and is checked against a table of good and
 * malformed byte sequences.
 */
#include "engine/ui/font.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace qv {
namespace {

namespace fs = std::filesystem;

fs::path ScratchFolder() {
  const fs::path folder = fs::path(::testing::TempDir()) / "qv_font_test";
  fs::create_directories(folder);
  return folder;
}

// Binary mode keeps the bytes as given, and the string carries its own length, so zero bytes in
// font data survive. The stream is closed before the path is returned.
fs::path WriteFile(const std::string& name, const std::string& bytes) {
  const fs::path path = ScratchFolder() / name;
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

// Reads through stream buffer iterators, which do not skip whitespace bytes as formatted input
// would.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Loads the font on the first call and keeps it for the rest of the run, so the tests that only
// measure do not load it again.
const Font& DefaultFont() {
  static std::unique_ptr<Font> font = [] {
    std::string error;
    auto loaded = Font::LoadDefault(error);
    EXPECT_TRUE(loaded) << error;
    return loaded;
  }();
  return *font;
}

TEST(Font, LoadsTheDefaultInterfaceFont) {
  std::string error;
  auto font = Font::LoadDefault(error);
  ASSERT_TRUE(font) << error;
  EXPECT_TRUE(error.empty());
  EXPECT_EQ(font->Path(), Font::DefaultPath());
  EXPECT_TRUE(font->HasGlyph(U'A'));
  EXPECT_TRUE(font->HasGlyph(U'\u00E9'));
  EXPECT_FALSE(font->HasGlyph(U'\u4E00'));  // the interface font has no CJK
  // A character without a glyph is measured as the replacement character. The next check makes
  // sure that this is not simply the width of a narrow letter.
  EXPECT_EQ(font->Advance(U'\u4E00', 30), font->Advance(replacementCharacter, 30));
  EXPECT_NE(font->Advance(U'\u4E00', 30), font->Advance(U'i', 30));
}

TEST(Font, MissingUnreadableOrForeignFileGivesAnErrorNamingThePath) {
  const std::string realFont = ReadFile(Font::DefaultPath());
  // Guarantees that cutting the file at 4096 bytes really removes something.
  ASSERT_GT(realFont.size(), 4096u);
  // Twelve bytes are just the header of a TrueType file, whose table count is stored big-endian in
  // bytes 4 and 5. No table entry follows it.
  std::string brokenDirectory = realFont.substr(0, 12);
  brokenDirectory[5] = 0x7F;  // claims far more tables than the file holds
  struct Case {
    const char* what;
    fs::path path;
  };
  const std::vector<Case> cases = {
      {"missing", ScratchFolder() / "no_such_font.ttf"},
      {"directory", ScratchFolder()},
      {"empty", WriteFile("empty.ttf", "")},
      {"text", WriteFile("notes.ttf", "This is a text file, not a font.\n")},
      {"truncated", WriteFile("truncated.ttf", realFont.substr(0, 4096))},
      {"broken directory", WriteFile("broken_directory.ttf", brokenDirectory)},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(Font::Load(c.path, error), nullptr) << c.what;
    EXPECT_NE(error.find(c.path.string()), std::string::npos) << c.what << ": " << error;
  }
}

TEST(Font, MissingDefaultFontNamesThePackageThatProvidesIt) {
  // Nothing here creates the "gone" folder, so the path cannot exist.
  const fs::path missing = ScratchFolder() / "gone" / "DejaVuSans-Bold.ttf";
  setenv("QV_FONT_FILE", missing.c_str(), 1);
  std::string error;
  auto font = Font::LoadDefault(error);
  // Cleared before the checks, because the last one expects the default path to ignore the
  // override again. The variable must therefore be read at each call.
  unsetenv("QV_FONT_FILE");
  EXPECT_EQ(font, nullptr);
  EXPECT_NE(error.find(missing.string()), std::string::npos) << error;
  EXPECT_NE(error.find("fonts-dejavu-core"), std::string::npos) << error;
  EXPECT_NE(Font::DefaultPath(), missing);
}

TEST(Font, MetricsScaleLinearlyWithPixelSize) {
  const Font& font = DefaultFont();
  const FontMetrics small = font.Metrics(20), large = font.Metrics(60);
  EXPECT_GT(small.ascent, 0);
  EXPECT_LT(small.descent, 0);
  // Going from 20 to 60 pixels must triple each value within 0.001, which rounding to whole pixels
  // would break.
  EXPECT_NEAR(large.ascent, 3 * small.ascent, 1e-3);
  EXPECT_NEAR(large.LineAdvance(), 3 * small.LineAdvance(), 1e-3);
  for (char32_t c : std::u32string_view(U"AWil.\u00E9")) {
    EXPECT_GT(font.Advance(c, 20), 0);
    EXPECT_NEAR(font.Advance(c, 60), 3 * font.Advance(c, 20), 1e-3);
  }
  EXPECT_GT(font.Advance(U'W', 40), font.Advance(U'i', 40));
}

TEST(Font, KerningPullsKnownPairsTogether) {
  const Font& font = DefaultFont();
  // Negative kerning moves the second letter closer, here by more than half a pixel at size 40.
  for (const char32_t* pair : {U"AV", U"AT", U"To", U"LT"}) {
    EXPECT_LT(font.Kerning(pair[0], pair[1], 40), -0.5f) << static_cast<int>(pair[0]);
  }
  EXPECT_EQ(font.Kerning(U'H', U'H', 40), 0);
}

TEST(Utf8, DecodesWellFormedTextAndReplacesEachBadByte) {
  struct Case {
    const char* bytes;
    std::u32string expected;
  };
  const char32_t bad = replacementCharacter;
  // Each bad byte becomes one replacement, and decoding resumes at the next byte, so the A after a
  // cut-off sequence survives. Some literals are split before the A because a hex escape would
  // otherwise swallow it as another digit.
  const std::vector<Case> cases = {
      {"Ab 1", U"Ab 1"},
      {"\xC3\xA9t\xC3\xA9", U"\u00E9t\u00E9"},
      {"90\xC2\xB0 \xC3\x97 2 \xE2\x80\x94", U"90\u00B0 \u00D7 2 \u2014"},
      {"\xF0\x9F\x98\x80", U"\U0001F600"},
      {"\x80"
       "A",
       {bad, U'A'}},           // stray continuation byte
      {"A\xC3", {U'A', bad}},  // truncated at the end
      {"\xE2\x80"
       "A",
       {bad, bad, U'A'}},                          // truncated before a new character
      {"\xC0\xAF", {bad, bad}},                    // overlong '/'
      {"\xED\xA0\x80", {bad, bad, bad}},           // surrogate half
      {"\xF4\x90\x80\x80", {bad, bad, bad, bad}},  // beyond U+10FFFF
      {"\xFF\xFE", {bad, bad}},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeUtf8(c.bytes), c.expected) << c.bytes;
}

}  // namespace
}  // namespace qv

