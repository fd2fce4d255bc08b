#include "engine/ui/text.h"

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
  Graphic::DeclareFields(fields);
}

const Font* Text::InterfaceFont(std::string& error) {
  const std::filesystem::path path = Font::DefaultPath();
  auto [it, inserted] = Fonts().try_emplace(path);
  if (inserted) it->second.font = Font::LoadDefault(it->second.error);
  error = it->second.error;
  return it->second.font.get();
}

TextStyle Text::Style() const {
  const int column = static_cast<int>(alignment) % 3;
  const int row = static_cast<int>(alignment) / 3;
  TextStyle style;
  style.fontSize = static_cast<float>(fontSize);
  style.horizontalAlign = static_cast<HorizontalAlign>(column);
  style.verticalAlign = static_cast<VerticalAlign>(row);
  style.wrap = wrap;
  style.lineSpacing = lineSpacing;
  return style;
}

Vec2 Text::PreferredSize() const {
  const Font* font = FontOrLog();
  if (!font) return {0, 0};
  TextStyle style = Style();
  style.wrap = false;
  return MeasureText(*font, text, style);
}

TextLayout Text::LayoutInRect() const {
  const Font* font = FontOrLog();
  if (!font) return {};
  return Layout(*font, text, Style(), rectTransform().size());
}

}  // namespace qv
