#pragma once
// A TrueType font loaded from a file, answering metrics at any pixel size and
// rasterising glyphs as signed distance fields. Owned by whoever loaded it
// (the interface owns the game's one font); layouts and atlases borrow it.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct stbtt_fontinfo;

namespace qv {

inline constexpr char32_t replacementCharacter = 0xFFFD;

// Decodes UTF-8; every byte that does not start a well-formed sequence (stray
// continuation bytes, overlong forms, surrogates, truncated sequences) becomes
// one U+FFFD, so bad strings show up on screen instead of breaking anything.
std::u32string DecodeUtf8(std::string_view utf8);

// Vertical metrics in pixels; y grows upward from the baseline, so descent is negative.
struct FontMetrics {
  float ascent = 0;
  float descent = 0;
  float lineGap = 0;
  // Distance from one baseline to the next at line spacing 1.
  float LineAdvance() const { return ascent - descent + lineGap; }
};

// Ink bounds of a glyph in pixels relative to its pen origin, y up.
struct GlyphBox {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool IsEmpty() const { return x1 <= x0 || y1 <= y0; }
};

// A single-channel distance field of one glyph, row 0 at the top. 'offset' is
// the position of the bitmap's top-left corner relative to the pen origin, in
// pixels with y down (stb's convention).
struct GlyphBitmap {
  int width = 0;
  int height = 0;
  int offsetX = 0;
  int offsetY = 0;
  std::vector<std::uint8_t> pixels;
};

class Font {
 public:
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Reads a .ttf/.otf file. Returns null and fills 'error' (naming the path)
  // when the file is missing, unreadable or not a usable font.
  static std::unique_ptr<Font> Load(const std::filesystem::path& path, std::string& error);
  // Loads DefaultPath(); the error mentions the package that provides it.
  static std::unique_ptr<Font> LoadDefault(std::string& error);
  // The interface font found on the system (FindInterfaceFont; empty when
  // there is none), unless the environment variable QV_FONT_FILE names
  // another one. Read at each call so that tests can set it.
  static const std::filesystem::path& DefaultPath();

  const std::filesystem::path& Path() const { return path_; }

  // fontSize is the em size in pixels (what the interface calls a text's size).
  FontMetrics Metrics(float fontSize) const;
  float Advance(char32_t codePoint, float fontSize) const;
  // A code point the font lacks is measured and drawn as U+FFFD, like bad UTF-8.
  // Extra horizontal offset between two neighbours (negative pulls them together).
  float Kerning(char32_t left, char32_t right, float fontSize) const;
  GlyphBox InkBox(char32_t codePoint, float fontSize) const;
  // True when the font has its own glyph for the code point (not the "missing" box).
  bool HasGlyph(char32_t codePoint) const;

  // Distance field at fontSize with 'padding' pixels of margin; the glyph's
  // outline sits at value 128 and the field falls off over 'padding' pixels.
  GlyphBitmap RasterizeDistanceField(char32_t codePoint, float fontSize, int padding) const;

 private:
  // Unscaled per-glyph data, kept for the code points interface text uses most.
  struct GlyphInfo {
    int index = 0;
    bool present = false;
    int advance = 0;
    short x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  };

  Font() = default;
  // Leaves 'error' empty on success.
  void Initialise(std::string& error);
  GlyphInfo Lookup(char32_t codePoint) const;
  GlyphInfo LookUpInFont(char32_t codePoint) const;
  float Scale(float fontSize) const;

  std::filesystem::path path_;
  std::vector<unsigned char> data_;
  std::unique_ptr<stbtt_fontinfo> info_;
  int replacementIndex_ = 0;
  std::vector<GlyphInfo> commonGlyphs_;
  // Kerning in font units between printable ASCII pairs, which stb would
  // otherwise look up in the font's pair tables at every call.
  std::vector<short> asciiKerning_;
  int ascent_ = 0, descent_ = 0, lineGap_ = 0;
};

}  // namespace qv
