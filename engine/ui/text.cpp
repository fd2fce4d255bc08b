/*
 * Measures and lays out a text with the shared interface font. PreferredSize and LayoutInRect get
 * the font through FontOrLog, and return an empty result without one. Style takes its size from
 * DrawnFontSize, which for a best fit compares PreferredSize with the rectangle. The component
 * keeps no result, so each call measures afresh.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <map>
#include <memory>

#include "engine/core/log.h"

namespace qv {
namespace {

struct LoadedFont {
  std::unique_ptr<Font> font;
  std::string error;
};

// Fonts never change once loaded, so one copy per file serves every engine.
std::map<std::filesystem::path, LoadedFont>& Fonts() {
  static std::map<std::filesystem::path, LoadedFont> fonts;
  return fonts;
}

const Font* FontOrLog() {
  std::string error;
  const Font* font = Text::InterfaceFont(error);
  // Once per failing font, not once per text per frame.
  static std::string reported;
  if (font) {
    // Forgetting the error after a success lets the same failure be logged again if it returns.
    reported.clear();
  } else if (reported != error) {
    Log::Error("text: " + error);
    reported = error;
  }
  return font;
}

}  // namespace

Text::Text() { raycastTarget = false; }

Text::Text(std::string content, int size) : text(std::move(content)), fontSize(size) {
  raycastTarget = false;
}

void Text::DeclareFields(FieldList& fields) {
  fields.Add("text", text);
  fields.Add("fontSize", fontSize);
  fields.Add("bestFit", bestFit);
  Graphic::DeclareFields(fields);
}

const Font* Text::InterfaceFont(std::string& error) {
  const std::filesystem::path path = Font::DefaultPath();
  auto [it, inserted] = Fonts().try_emplace(path);
  // A failed load keeps its entry, with a null font, so later calls for that path do not try the
  // file again.
  if (inserted) it->second.font = Font::LoadDefault(it->second.error);
  error = it->second.error;
  return it->second.font.get();
}

namespace {

TextStyle StyleAt(const Text& text, float fontSize) {
  // The anchors count along rows of three: MiddleRight is 5, so its column is 5 % 3 = 2 and its
  // row 5 / 3 = 1. Reordering TextAnchor would break the casts below.
  const int column = static_cast<int>(text.alignment) % 3;
  const int row = static_cast<int>(text.alignment) / 3;
  TextStyle style;
  style.fontSize = fontSize;
  style.horizontalAlign = static_cast<HorizontalAlign>(column);
  style.verticalAlign = static_cast<VerticalAlign>(row);
  style.wrap = text.wrap;
  style.lineSpacing = text.lineSpacing;
  return style;
}

}  // namespace

TextStyle Text::Style() const { return StyleAt(*this, DrawnFontSize()); }

Vec2 Text::PreferredSize() const {
  const Font* font = FontOrLog();
  if (!font) return {0, 0};
  // Calling Style() here would recurse without end under bestFit, since it asks DrawnFontSize,
  // which asks this method.
  TextStyle style = StyleAt(*this, static_cast<float>(fontSize));
  style.wrap = false;
  return MeasureText(*font, text, style);
}

// Glyph advances, kerning and line height all grow with the size, so one
// measure at fontSize tells the size that fits.
float Text::DrawnFontSize() const {
  const float size = static_cast<float>(fontSize);
  if (!bestFit || wrap || text.empty()) return size;
  const Vec2 room = rectTransform().size();
  const Vec2 natural = PreferredSize();
  if (room.x <= 0 || room.y <= 0 || natural.x <= 0 || natural.y <= 0) return size;
  // At size 40, a text of 200 x 50 in a room of 150 x 60 has ratios 0.75 and 1.2, so it is drawn
  // at 30. The 1 in the list keeps short texts from growing.
  return size * std::min({1.0f, room.x / natural.x, room.y / natural.y});
}

TextLayout Text::LayoutInRect() const {
  const Font* font = FontOrLog();
  if (!font) return {};
  return Layout(*font, text, Style(), rectTransform().size());
}

}  // namespace qv
