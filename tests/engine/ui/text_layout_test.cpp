/*
 * Tests text layout, which turns UTF-8 text, a style and a box into placed glyphs and lines, using
 * the real default font. Most expectations are relations and not fixed sizes: widths are compared
 * with font advances, with MeasureText, with the box or with the same text at another size. Spaces
 * and line breaks produce no glyph, lines refer to their glyphs by first index and count, and
 * MeasureText must agree with the size of the layout. Coordinates grow downwards, so later lines
 * have larger baselines.
 */
#include "engine/ui/text_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace qv {
namespace {

constexpr float tolerance = 1e-3f;

const Font& DefaultFont() {
  static std::unique_ptr<Font> font = [] {
    std::string error;
    auto loaded = Font::LoadDefault(error);
    EXPECT_TRUE(loaded) << error;
    return loaded;
  }();
  return *font;
}

TextStyle Style(float fontSize, bool wrap = false, HorizontalAlign h = HorizontalAlign::Left,
                VerticalAlign v = VerticalAlign::Top) {
  TextStyle style;
  style.fontSize = fontSize;
  style.wrap = wrap;
  style.horizontalAlign = h;
  style.verticalAlign = v;
  return style;
}

// The visible characters of a layout, in reading order.
std::u32string VisibleText(const TextLayout& layout) {
  std::u32string text;
  for (const GlyphQuad& glyph : layout.glyphs) text.push_back(glyph.codePoint);
  return text;
}

// Gives what VisibleText should return for the same input, since layout makes no glyph for a space
// or a newline. Other white space is kept, so texts with tabs would need more here.
std::u32string WithoutSpaces(std::string_view utf8) {
  std::u32string text = DecodeUtf8(utf8);
  std::erase_if(text, [](char32_t c) { return c == U' ' || c == U'\n'; });
  return text;
}

TEST(TextLayout, MeasuredWidthGrowsWithTextAndScalesWithFontSize) {
  const Font& font = DefaultFont();
  const std::vector<std::pair<const char*, const char*>> growing = {
      {"a", "ab"}, {"Level", "Level 12"}, {"1", "1 000"}, {"PLAY", "PLAY AGAIN"}};
  for (const auto& [shorter, longer] : growing) {
    EXPECT_LT(MeasureText(font, shorter, Style(32)).x, MeasureText(font, longer, Style(32)).x) << longer;
  }
  for (const char* text : {"Hello world", "STARS 3/3", "\xC3\x89t\xC3\xA9 \xE2\x80\x94 90\xC2\xB0"}) {
    // 50 / 20 = 2.5, so a text 100 wide at size 20 must be 250 wide at size 50, give or take 1
    // percent of the larger measure.
    const Vec2 small = MeasureText(font, text, Style(20)), large = MeasureText(font, text, Style(50));
    EXPECT_GT(small.x, 0);
    EXPECT_NEAR(large.x, 2.5f * small.x, 0.01f * large.x) << text;
    EXPECT_NEAR(large.y, 2.5f * small.y, 0.01f * large.y) << text;
  }
}

TEST(TextLayout, KerningMakesPairsNarrowerThanTheirAdvances) {
  const Font& font = DefaultFont();
  for (const char* pair : {"AV", "To", "LT"}) {
    // The pairs are plain ASCII, so each char can stand for its code point.
    const float separate = font.Advance(pair[0], 40) + font.Advance(pair[1], 40);
    EXPECT_LT(MeasureText(font, pair, Style(40)).x, separate - 0.5f) << pair;
    const TextLayout layout = Layout(font, pair, Style(40), {0, 0});
    ASSERT_EQ(layout.glyphs.size(), 2u);
    // The first glyph starts at 0, so the second would start at the first one's advance without
    // kerning. This shows that kerning moves the glyph itself and not just the measured width.
    EXPECT_LT(layout.glyphs[1].origin.x, font.Advance(pair[0], 40) - 0.5f) << pair;
  }
}

TEST(TextLayout, WrappingKeepsEveryLineWithinTheBoxAndLosesNoCharacter) {
  const Font& font = DefaultFont();
  const std::string paragraph =
      "Roll the ball to the basket without falling off the course. Collect every star on the way "
      "and reach the finish before the timer runs out: Supercalifragilisticexpialidocious!";
  for (float width : {60.0f, 150.0f, 333.0f, 800.0f}) {
    for (float size : {18.0f, 40.0f}) {
      // The box height of 0 does not cut anything off: the text runs past the bottom and every
      // glyph is still expected.
      const TextLayout layout = Layout(font, paragraph, Style(size, true), {width, 0});
      // Also shows that breaking a long word adds no hyphen and that no glyph is lost or repeated
      // at a break.
      EXPECT_EQ(VisibleText(layout), WithoutSpaces(paragraph)) << width << " " << size;
      EXPECT_GT(layout.lines.size(), 1u);
      for (const TextLine& line : layout.lines) {
        EXPECT_LE(line.width, width + tolerance) << width << " " << size;
        // The paragraph has no newline, so an empty line could only come from a wrapping mistake,
        // such as breaking twice at one space.
        EXPECT_GT(line.glyphCount, 0);
      }
      for (const GlyphQuad& glyph : layout.glyphs) {
        // Uses the advance and not the ink, so even the blank space to the right of a glyph has to
        // fit.
        EXPECT_LE(glyph.origin.x + font.Advance(glyph.codePoint, size), width + tolerance);
      }
      EXPECT_LE(layout.size.x, width + tolerance);
    }
  }
}

TEST(TextLayout, WrapsAtSpacesAndBreaksOnlyWordsLongerThanTheLine) {
  const Font& font = DefaultFont();
  const float size = 30;
  const float twoWords = MeasureText(font, "star coin", Style(size)).x;
  // One unit more than two words need, so the third word has to wrap.
  const TextLayout byWords = Layout(font, "star coin star coin", Style(size, true), {twoWords + 1, 0});
  ASSERT_EQ(byWords.lines.size(), 2u);
  // Four letters in each of the two words; the space between them is not counted.
  EXPECT_EQ(byWords.lines[0].glyphCount, 8);
  // The space at which the line was broken adds nothing to the line's width.
  EXPECT_NEAR(byWords.lines[0].width, twoWords, tolerance);

  const std::string longWord = "Supercalifragilistic";
  const TextLayout byCharacters = Layout(font, "a " + longWord, Style(size, true), {100, 0});
  // One line for "a" and at least two for the word, which is wider than 100 at this size.
  ASSERT_GE(byCharacters.lines.size(), 3u);
  EXPECT_EQ(byCharacters.lines[0].glyphCount, 1);  // the long word starts on a line of its own

  const TextLayout unwrapped = Layout(font, "star coin star coin", Style(size, false), {twoWords + 1, 0});
  EXPECT_EQ(unwrapped.lines.size(), 1u);
}

TEST(TextLayout, NewlinesBreakLinesOneLineAdvanceApart) {
  const Font& font = DefaultFont();
  struct Case {
    const char* text;
    std::size_t lines;
  };
  // Empty text has no line at all, while each newline opens another line even if nothing follows
  // it: "ends\n" and "\n" both give two. A carriage return with its newline counts as one break.
  const std::vector<Case> cases = {{"", 0},       {"one", 1}, {"one\ntwo", 2},   {"one\n\nthree", 3},
                                   {"ends\n", 2}, {"\n", 2},  {"dos\r\nline", 2}};
  for (float spacing : {1.0f, 1.5f}) {
    TextStyle style = Style(24);
    style.lineSpacing = spacing;
    const float advance = font.Metrics(24).LineAdvance() * spacing;
    for (const Case& c : cases) {
      const TextLayout layout = Layout(font, c.text, style, {0, 0});
      ASSERT_EQ(layout.lines.size(), c.lines) << c.text;
      for (std::size_t i = 1; i < layout.lines.size(); ++i) {
        EXPECT_NEAR(layout.lines[i].baseline - layout.lines[i - 1].baseline, advance, tolerance) << c.text;
      }
      const FontMetrics metrics = font.Metrics(24);
      // Spacing counts only between lines: three lines are two advances plus one ascent and
      // descent, and a single line is equally high at both spacings. Descent is negative, so
      // subtracting it adds height. Zero lines are handled apart because the count is unsigned and
      // 0 - 1 would wrap round to a huge number.
      const float height = c.lines == 0 ? 0 : (c.lines - 1) * advance + metrics.ascent - metrics.descent;
      EXPECT_NEAR(layout.size.y, height, tolerance) << c.text;
      EXPECT_EQ(MeasureText(font, c.text, style), layout.size) << c.text;
    }
  }
}

TEST(TextLayout, AlignmentPlacesEachLineAndTheBlockInsideTheBox) {
  const Font& font = DefaultFont();
  const Vec2 box{500, 300};
  const char* text = "PAUSE\nresume the level";
  struct Case {
    HorizontalAlign h;
    VerticalAlign v;
    float lineShare;   // of the room left on each line
    float blockShare;  // of the room left below the block
  };
  const std::vector<Case> cases = {
      {HorizontalAlign::Left, VerticalAlign::Top, 0, 0},
      {HorizontalAlign::Center, VerticalAlign::Middle, 0.5f, 0.5f},
      {HorizontalAlign::Right, VerticalAlign::Bottom, 1, 1},
      {HorizontalAlign::Center, VerticalAlign::Bottom, 0.5f, 1},
  };
  for (const Case& c : cases) {
    const TextLayout layout = Layout(font, text, Style(36, false, c.h, c.v), box);
    ASSERT_EQ(layout.lines.size(), 2u);
    // For a block 100 high in the 300 high box, the middle share of 0.5 gives y = 100 and the
    // bottom share of 1 gives y = 200.
    EXPECT_NEAR(layout.position.y, (box.y - layout.size.y) * c.blockShare, tolerance);
    EXPECT_NEAR(layout.lines[0].baseline, layout.position.y + font.Metrics(36).ascent, tolerance);
    for (const TextLine& line : layout.lines) {
      // Each line is aligned by its own width, so when centred the short first line starts further
      // right than the second.
      EXPECT_NEAR(line.left, (box.x - line.width) * c.lineShare, tolerance);
      EXPECT_NEAR(layout.glyphs[line.firstGlyph].origin.x, line.left, tolerance);
    }
    for (const GlyphQuad& glyph : layout.glyphs) {
      EXPECT_GE(glyph.min.y, layout.position.y - tolerance);
      EXPECT_LE(glyph.max.y, layout.position.y + layout.size.y + tolerance);
      EXPECT_LT(glyph.min.y, glyph.max.y);
    }
  }
}

TEST(TextLayout, InvalidUtf8LaysOutAsReplacementCharacters) {
  const Font& font = DefaultFont();
  const TextLayout layout = Layout(font, "ok\xFF\xC3", Style(24), {0, 0});
  // 0xFF can never occur in UTF-8, and 0xC3 opens a two-byte sequence that the text ends before
  // completing. Each gives one replacement character of its own.
  EXPECT_EQ(VisibleText(layout), (std::u32string{U'o', U'k', replacementCharacter, replacementCharacter}));

  // A fixed seed, so that a failing input comes up again on the next run.
  std::mt19937 random(7);
  std::uniform_int_distribution<int> byte(0, 255), length(0, 64);
  for (int i = 0; i < 500; ++i) {
    std::string bytes(static_cast<std::size_t>(length(random)), '\0');
    for (char& b : bytes) b = static_cast<char>(byte(random));
    const TextLayout garbage = Layout(font, bytes, Style(20, true, HorizontalAlign::Center), {80, 80});
    // Every decoded character uses up at least one byte, so garbage can never give more glyphs
    // than it has bytes. Length 0 is among the drawn lengths.
    EXPECT_LE(garbage.glyphs.size(), bytes.size());
    for (const TextLine& line : garbage.lines) EXPECT_LE(line.width, 80 + tolerance);
  }
}

}  // namespace
}  // namespace qv
