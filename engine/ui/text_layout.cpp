/*
 * Breaks decoded text into lines, measures the block and places the glyphs in a box whose y grows
 * downward. Layout and MeasureText share the decoding, the line breaker and BlockSize, so the two
 * agree for the same text, style and box. Line spans index the decoded string, not the UTF-8
 * bytes, so breaking and placing must work on the same decoded text. Both steps move a Pen, which
 * gives them the same kerning and advances.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <limits>
#include <string>

namespace qv {
namespace {

// Rounding in the advance sums must not push a line that fits onto the next.
constexpr float widthTolerance = 1e-3f;

// A line as a range of code points of the decoded text.
struct LineSpan {
  // The range is half-open; an empty one is a blank line, which still counts towards the height.
  std::size_t begin = 0;
  std::size_t end = 0;
  float width = 0;
};

std::u32string DecodeForLayout(std::string_view utf8) {
  std::u32string text = DecodeUtf8(utf8);
  // Windows line ends break once, at the '\n'.
  std::erase(text, U'\r');
  return text;
}

// Walks one line with the pen, as both the breaker and the placer must.
struct Pen {
  const Font& font;
  float fontSize;
  float x = 0;
  // Zero marks the start of a line, where there is nothing to kern with.
  char32_t previous = 0;

  // Where the pen puts 'c' (kerning with the previous character applied).
  float PlaceOf(char32_t c) const { return previous ? x + font.Kerning(previous, c, fontSize) : x; }
  void Advance(char32_t c) {
    // PlaceOf kerns with the old previous character, so that is replaced afterwards.
    x = PlaceOf(c) + font.Advance(c, fontSize);
    previous = c;
  }
};

class LineBreaker {
 public:
  LineBreaker(const Font& font, const std::u32string& text, float fontSize, float maxWidth)
      : font_(font), text_(text), fontSize_(fontSize), maxWidth_(maxWidth) {}

  std::vector<LineSpan> Break() {
    // Empty text has no lines at all, while "a\n" has two, the second of them blank.
    if (text_.empty()) return {};
    for (std::size_t start = 0;;) {
      const std::size_t newline = text_.find(U'\n', start);
      const std::size_t end = newline == std::u32string::npos ? text_.size() : newline;
      BreakParagraph(start, end);
      if (newline == std::u32string::npos) break;
      start = newline + 1;
    }
    // Gives the lines away, so a breaker serves for one call.
    return std::move(lines_);
  }

 private:
  void BreakParagraph(std::size_t begin, std::size_t end) {
    std::size_t start = begin;
    // The body runs at least once, so that an empty paragraph still adds its blank line.
    do {
      start = BreakLine(start, end);
    } while (start < end);
  }

  // Adds the longest line starting at 'start' and returns where the next begins.
  std::size_t BreakLine(std::size_t start, std::size_t end) {
    Pen pen{font_, fontSize_};
    // Width up to the last character that is not a space, so trailing spaces do not shift an
    // aligned line.
    float inkWidth = 0;
    std::size_t lastSpace = std::u32string::npos;
    float widthAtLastSpace = 0;
    for (std::size_t i = start; i < end; ++i) {
      const char32_t c = text_[i];
      if (c == U' ') {
        // Only the first space after a word is a break; leading spaces stay.
        if (i > start && text_[i - 1] != U' ') {
          lastSpace = i;
          widthAtLastSpace = inkWidth;
        }
      } else if (i > start && pen.PlaceOf(c) + font_.Advance(c, fontSize_) > maxWidth_ + widthTolerance) {
        if (lastSpace != std::u32string::npos) {
          // With advances of 10, no kerning and a limit of 35, "aa bb" overflows at the first b
          // (30 + 10). The line ends at the space with width 20, and the next starts at that b.
          lines_.push_back({start, lastSpace, widthAtLastSpace});
          return SkipSpaces(lastSpace, end);
        }
        // A word longer than the line breaks between characters.
        lines_.push_back({start, i, inkWidth});
        return i;
      }
      pen.Advance(c);
      if (c != U' ') inkWidth = pen.x;
    }
    lines_.push_back({start, end, inkWidth});
    return end;
  }

  std::size_t SkipSpaces(std::size_t at, std::size_t end) const {
    while (at < end && text_[at] == U' ') ++at;
    return at;
  }

  const Font& font_;
  const std::u32string& text_;
  float fontSize_;
  float maxWidth_;
  std::vector<LineSpan> lines_;
};

float MaxLineWidth(const TextStyle& style, Vec2 boxSize) {
  // With an infinite limit lines end at '\n' alone.
  return style.wrap && boxSize.x > 0 ? boxSize.x : std::numeric_limits<float>::infinity();
}

std::vector<LineSpan> BreakLines(const Font& font, const std::u32string& text, const TextStyle& style,
                                 Vec2 boxSize) {
  return LineBreaker(font, text, style.fontSize, MaxLineWidth(style, boxSize)).Break();
}

Vec2 BlockSize(const Font& font, const std::vector<LineSpan>& lines, const TextStyle& style) {
  if (lines.empty()) return {0, 0};
  const FontMetrics metrics = font.Metrics(style.fontSize);
  float width = 0;
  for (const LineSpan& line : lines) width = std::max(width, line.width);
  // Line spacing stretches the gaps between baselines, not the first or last line's own extent.
  // Three lines with advance 12, spacing 1, ascent 8 and descent -2 are 2 * 12 + 8 + 2 = 34 high.
  const float lineCount = static_cast<float>(lines.size());
  return {width,
          (lineCount - 1) * metrics.LineAdvance() * style.lineSpacing + metrics.ascent - metrics.descent};
}

// Share of the free room that goes before the text.
float RoomBefore(HorizontalAlign align) {
  return align == HorizontalAlign::Left ? 0 : align == HorizontalAlign::Center ? 0.5f : 1;
}
float RoomBefore(VerticalAlign align) {
  return align == VerticalAlign::Top ? 0 : align == VerticalAlign::Middle ? 0.5f : 1;
}

void PlaceLine(const Font& font, const std::u32string& text, const LineSpan& span, const TextStyle& style,
               TextLayout& layout) {
  // The caller must have added the line already. The reference holds because the loop below adds
  // glyphs but no lines.
  TextLine& line = layout.lines.back();
  line.firstGlyph = static_cast<int>(layout.glyphs.size());
  Pen pen{font, style.fontSize};
  // Starting at the line's left edge puts the glyph origins straight into box coordinates.
  pen.x = line.left;
  for (std::size_t i = span.begin; i < span.end; ++i) {
    const char32_t c = text[i];
    const GlyphBox ink = font.InkBox(c, style.fontSize);
    const Vec2 origin{pen.PlaceOf(c), line.baseline};
    pen.Advance(c);
    // Characters without ink get no entry, but the pen has already passed them. Glyph indices and
    // counts therefore do not match character positions.
    if (ink.IsEmpty()) continue;
    const int lineIndex = static_cast<int>(layout.lines.size()) - 1;
    // Font boxes grow upward; box coordinates grow downward.
    layout.glyphs.push_back({c,
                             lineIndex,
                             origin,
                             {origin.x + ink.x0, origin.y - ink.y1},
                             {origin.x + ink.x1, origin.y - ink.y0}});
  }
  line.glyphCount = static_cast<int>(layout.glyphs.size()) - line.firstGlyph;
}

}  // namespace

TextLayout Layout(const Font& font, std::string_view utf8, const TextStyle& style, Vec2 boxSize) {
  const std::u32string text = DecodeForLayout(utf8);
  const std::vector<LineSpan> spans = BreakLines(font, text, style, boxSize);
  TextLayout layout;
  layout.size = BlockSize(font, spans, style);
  // Text larger than the box makes the free room negative: centred, it overhangs both sides
  // equally; aligned right, it sticks out on the left.
  layout.position = {(boxSize.x - layout.size.x) * RoomBefore(style.horizontalAlign),
                     (boxSize.y - layout.size.y) * RoomBefore(style.verticalAlign)};
  const FontMetrics metrics = font.Metrics(style.fontSize);
  const float lineAdvance = metrics.LineAdvance() * style.lineSpacing;
  layout.lines.reserve(spans.size());
  for (std::size_t i = 0; i < spans.size(); ++i) {
    TextLine line;
    line.width = spans[i].width;
    // Each line is aligned by its own width: centred in a box 100 wide, lines of 60 and 40 start
    // at 20 and 30, while the block starts at 20.
    line.left = (boxSize.x - line.width) * RoomBefore(style.horizontalAlign);
    line.baseline = layout.position.y + metrics.ascent + static_cast<float>(i) * lineAdvance;
    layout.lines.push_back(line);
    // Comes after the push, as PlaceLine fills in the last line of the layout.
    PlaceLine(font, text, spans[i], style, layout);
  }
  return layout;
}

Vec2 MeasureText(const Font& font, std::string_view utf8, const TextStyle& style, Vec2 boxSize) {
  return BlockSize(font, BreakLines(font, DecodeForLayout(utf8), style, boxSize), style);
}

}  // namespace qv
