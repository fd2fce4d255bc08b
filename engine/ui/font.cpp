/*
 * Loads a font through stb_truetype and answers questions about its glyphs in pixels, besides
 * decoding UTF-8 into the code points those questions take. Load reads the file into data_, checks
 * the table directory, then has Initialise set up info_. That structure points into data_, so the
 * bytes must stay unchanged for as long as the font lives. Initialise also fills tables of glyph
 * metrics and kerning in unscaled font units. The const queries read those tables, or ask
 * stb_truetype for what they don't hold, and multiply by Scale last, so one table serves every
 * text size.
 */
#include "engine/ui/font.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

#include "engine/core/assert.h"
#include "engine/ui/font_lookup.h"

// The one translation unit that compiles stb_truetype; its code is not ours
// to keep warning-free.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#pragma GCC diagnostic pop

namespace qv {
namespace {

// Code points below this get their metrics looked up once at load: Latin-1
// and Latin Extended cover nearly every character the interface shows.
constexpr char32_t commonGlyphLimit = 0x250;
constexpr char32_t asciiFirst = 0x20, asciiEnd = 0x7F;
constexpr std::size_t asciiCount = asciiEnd - asciiFirst;

// Guards the index into asciiKerning_: a code point outside this range has no row or column there.
bool IsPrintableAscii(char32_t c) { return c >= asciiFirst && c < asciiEnd; }

// The caller makes sure that four bytes exist from 'at' on. Each byte is widened to unsigned
// before the shift, since a byte of 0x80 or more shifted by 24 would not fit a signed int.
std::uint32_t ReadBigEndian32(const std::vector<unsigned char>& data, std::size_t at) {
  return (std::uint32_t(data[at]) << 24) | (std::uint32_t(data[at + 1]) << 16) |
         (std::uint32_t(data[at + 2]) << 8) | std::uint32_t(data[at + 3]);
}

std::uint32_t ReadBigEndian16(const std::vector<unsigned char>& data, std::size_t at) {
  return (std::uint32_t(data[at]) << 8) | std::uint32_t(data[at + 1]);
}

// stb_truetype trusts the file completely, so check the table directory
// before handing it over: a truncated or foreign file must not be read past its end.
std::string CheckTableDirectory(const std::vector<unsigned char>& data) {
  constexpr std::size_t headerSize = 12, recordSize = 16;
  if (data.size() < headerSize) return "is too short to be a font";
  const std::uint32_t tag = ReadBigEndian32(data, 0);
  if (tag != 0x00010000u && tag != 0x74727565u /* true */ && tag != 0x4F54544Fu /* OTTO */) {
    return "is not a TrueType or OpenType font";
  }
  const std::size_t tableCount = ReadBigEndian16(data, 4);
  // The directory itself must fit before its records are read: 10 tables need 12 + 10 * 16 = 172
  // bytes.
  if (tableCount == 0 || headerSize + tableCount * recordSize > data.size()) {
    return "has a broken table directory";
  }
  for (std::size_t i = 0; i < tableCount; ++i) {
    const std::size_t record = headerSize + i * recordSize;
    // Offset and length are 32-bit in the file but added as 64-bit, so a huge pair cannot wrap
    // round to a small sum and pass the check below.
    const std::uint64_t offset = ReadBigEndian32(data, record + 8);
    const std::uint64_t length = ReadBigEndian32(data, record + 12);
    if (offset + length > data.size()) return "is truncated (a table runs past the end of the file)";
  }
  return {};
}

// Finds the size by seeking to the end, then reads everything in one go. An empty file counts as
// read; CheckTableDirectory then turns it down as too short, which gives a clearer message than a
// failed read.
bool ReadWholeFile(const std::filesystem::path& path, std::vector<unsigned char>& data) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  if (size < 0) return false;
  in.seekg(0, std::ios::beg);
  data.resize(static_cast<std::size_t>(size));
  return static_cast<bool>(in.read(reinterpret_cast<char*>(data.data()), size)) || size == 0;
}

// Length of the well-formed sequence starting at 'at', or 0 when the byte
// there does not start one. Follows the Unicode table of well-formed UTF-8.
std::size_t SequenceLength(std::string_view s, std::size_t at, char32_t& codePoint) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  }
  std::size_t length = 0;
  // Bounds for the second byte only. The special leads below narrow them; later bytes take the
  // full 0x80 to 0xBF.
  unsigned char low = 0x80, high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // overlong
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // overlong
    if (lead == 0xF4) high = 0x8F;  // beyond U+10FFFF
  } else {
    return 0;
  }
  if (at + length > s.size()) return 0;
  // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. For E2 82
  // AC the value goes 0x2, 0x82, then 0x20AC, the euro sign.
  char32_t value = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned char next = byte(at + i);
    if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) return 0;
    value = (value << 6) | (next & 0x3F);
  }
  codePoint = value;
  return length;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view utf8) {
  std::u32string result;
  // Each step consumes at least one byte and appends one code point, so the byte count is an upper
  // bound and the string doesn't reallocate.
  result.reserve(utf8.size());
  for (std::size_t at = 0; at < utf8.size();) {
    char32_t codePoint = 0;
    const std::size_t length = SequenceLength(utf8, at, codePoint);
    result.push_back(length == 0 ? replacementCharacter : codePoint);
    // After a bad byte only that byte is skipped, so decoding picks up again at the next one. A
    // cut-off E2 82 at the end thus gives two replacement characters.
    at += length == 0 ? 1 : length;
  }
  return result;
}

// Defined here because the header only forward-declares stbtt_fontinfo, and the unique_ptr needs
// the complete type to delete it.
Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::filesystem::path& path, std::string& error) {
  std::error_code code;
  const std::string where = "font file '" + path.string() + "'";
  if (!std::filesystem::exists(path, code)) {
    error = where + " does not exist";
    return nullptr;
  }
  if (std::filesystem::is_directory(path, code)) {
    error = where + " is a directory";
    return nullptr;
  }
  // The constructor is private, so make_unique cannot reach it. Every early return below frees the
  // half-built font.
  std::unique_ptr<Font> font(new Font());
  font->path_ = path;
  if (!ReadWholeFile(path, font->data_)) {
    error = where + " cannot be read";
    return nullptr;
  }
  std::string problem = CheckTableDirectory(font->data_);
  if (problem.empty()) font->Initialise(problem);
  if (!problem.empty()) {
    error = where + " " + problem;
    return nullptr;
  }
  return font;
}

std::unique_ptr<Font> Font::LoadDefault(std::string& error) {
  const std::filesystem::path& path = DefaultPath();
  std::unique_ptr<Font> font;
  // DefaultPath drops the reason why nothing was found, so the search is asked again just for its
  // message.
  if (path.empty()) {
    FindInterfaceFont(error);
  } else {
    font = Load(path, error);
  }
  if (!font)
    error += " (the interface font DejaVu Sans Bold comes with the Debian package fonts-dejavu-core)";
  return font;
}

// The reference points at one static path that every call assigns anew, so a caller who needs the
// old value across calls must copy it. An empty QV_FONT_FILE counts as unset.
const std::filesystem::path& Font::DefaultPath() {
  static std::filesystem::path path;
  const char* overridden = std::getenv("QV_FONT_FILE");
  std::string problem;
  path = overridden && *overridden ? std::filesystem::path(overridden) : FindInterfaceFont(problem);
  return path;
}

// The order matters: LookUpInFont falls back on replacementIndex_, so that comes before the glyph
// table, and the kerning loop reads the glyph table through Lookup.
void Font::Initialise(std::string& error) {
  info_ = std::make_unique<stbtt_fontinfo>();
  if (!stbtt_InitFont(info_.get(), data_.data(), 0)) {
    error = "lacks the tables needed to draw text (or has no Unicode character map)";
    return;
  }
  stbtt_GetFontVMetrics(info_.get(), &ascent_, &descent_, &lineGap_);
  replacementIndex_ = stbtt_FindGlyphIndex(info_.get(), static_cast<int>(replacementCharacter));
  commonGlyphs_.reserve(commonGlyphLimit);
  for (char32_t c = 0; c < commonGlyphLimit; ++c) commonGlyphs_.push_back(LookUpInFont(c));
  asciiKerning_.reserve(asciiCount * asciiCount);
  for (char32_t left = asciiFirst; left < asciiEnd; ++left) {
    for (char32_t right = asciiFirst; right < asciiEnd; ++right) {
      // Row by left character, column by right, 95 * 95 = 9025 entries in all. Kerning relies on
      // this order.
      const int kern = stbtt_GetGlyphKernAdvance(info_.get(), Lookup(left).index, Lookup(right).index);
      asciiKerning_.push_back(static_cast<short>(kern));
    }
  }
}

Font::GlyphInfo Font::Lookup(char32_t codePoint) const {
  return codePoint < commonGlyphs_.size() ? commonGlyphs_[codePoint] : LookUpInFont(codePoint);
}

Font::GlyphInfo Font::LookUpInFont(char32_t codePoint) const {
  GlyphInfo glyph;
  glyph.index = stbtt_FindGlyphIndex(info_.get(), static_cast<int>(codePoint));
  // Index 0 is the font's missing-glyph box. If the font lacks U+FFFD too, replacementIndex_ is
  // itself 0 and that box is what gets measured and drawn.
  glyph.present = glyph.index != 0;
  if (!glyph.present) glyph.index = replacementIndex_;
  int leftBearing = 0;
  stbtt_GetGlyphHMetrics(info_.get(), glyph.index, &glyph.advance, &leftBearing);
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  // A glyph without an outline, such as the space, fails this call and keeps its zero box, which
  // GlyphBox::IsEmpty reports as empty.
  if (stbtt_GetGlyphBox(info_.get(), glyph.index, &x0, &y0, &x1, &y1)) {
    glyph.x0 = static_cast<short>(x0);
    glyph.y0 = static_cast<short>(y0);
    glyph.x1 = static_cast<short>(x1);
    glyph.y1 = static_cast<short>(y1);
  }
  return glyph;
}

// Pixels per font unit: with 2048 units to the em, size 48 gives about 0.0234, so an advance of
// 1024 units becomes 24 pixels.
float Font::Scale(float fontSize) const { return stbtt_ScaleForMappingEmToPixels(info_.get(), fontSize); }

FontMetrics Font::Metrics(float fontSize) const {
  const float scale = Scale(fontSize);
  return {ascent_ * scale, descent_ * scale, lineGap_ * scale};
}

float Font::Advance(char32_t codePoint, float fontSize) const {
  return Lookup(codePoint).advance * Scale(fontSize);
}

float Font::Kerning(char32_t left, char32_t right, float fontSize) const {
  // For 'A' then 'V' the index is (65 - 32) * 95 + (86 - 32) = 3189. A pair with either character
  // outside printable ASCII goes to the font's own tables.
  const int kern = IsPrintableAscii(left) && IsPrintableAscii(right)
                       ? asciiKerning_[(left - asciiFirst) * asciiCount + (right - asciiFirst)]
                       : stbtt_GetGlyphKernAdvance(info_.get(), Lookup(left).index, Lookup(right).index);
  return kern * Scale(fontSize);
}

GlyphBox Font::InkBox(char32_t codePoint, float fontSize) const {
  const GlyphInfo glyph = Lookup(codePoint);
  const float scale = Scale(fontSize);
  return {glyph.x0 * scale, glyph.y0 * scale, glyph.x1 * scale, glyph.y1 * scale};
}

bool Font::HasGlyph(char32_t codePoint) const { return Lookup(codePoint).present; }

GlyphBitmap Font::RasterizeDistanceField(char32_t codePoint, float fontSize, int padding) const {
  QV_ASSERT(padding > 0, "a distance field needs room to fall off");
  constexpr unsigned char edgeValue = 128;
  // Value lost per pixel of distance from the outline: 128 / 6 is about 21.3 at a padding of 6, so
  // the field reaches 0 just at the bitmap's margin.
  const float falloff = static_cast<float>(edgeValue) / static_cast<float>(padding);
  GlyphBitmap bitmap;
  unsigned char* pixels =
      stbtt_GetGlyphSDF(info_.get(), Scale(fontSize), Lookup(codePoint).index, padding, edgeValue, falloff,
                        &bitmap.width, &bitmap.height, &bitmap.offsetX, &bitmap.offsetY);
  // No ink gives no pixels; the empty bitmap has zero width and height, which the atlas takes as
  // nothing to pack.
  if (!pixels) return {};
  bitmap.pixels.assign(pixels, pixels + static_cast<std::size_t>(bitmap.width) * bitmap.height);
  // The buffer belongs to stb_truetype's allocator, so it is copied into the vector and then
  // handed back.
  stbtt_FreeSDF(pixels, nullptr);
  return bitmap;
}

}  // namespace qv
