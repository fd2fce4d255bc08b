#pragma once
// A string drawn on a canvas in the interface font, with its size (em in
// canvas units), colour and alignment in its rectangle. Measured with the real
// font, headless too. Texts catch no pointers unless asked to, so a label over
// a control never blocks it.

#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"

namespace qv {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

class Text : public Graphic {
  QV_COMPONENT("Text")
 public:
  Text();
  explicit Text(std::string content, int size = 40);
  void DeclareFields(FieldList& fields) override;

  // The interface font (Font::DefaultPath()), loaded once per path and shared.
  // Null with `error` naming the file when it cannot be loaded.
  static const Font* InterfaceFont(std::string& error);

  // The style it is laid out with: at DrawnFontSize().
  TextStyle Style() const;
  // Size of the text unwrapped at fontSize, in canvas units; (0, 0) without a
  // font, which is then reported once in the log.
  Vec2 PreferredSize() const;
  // fontSize, or with bestFit the largest size up to it at which the text fits
  // its rectangle.
  float DrawnFontSize() const;
  // The text laid out in its rectangle, for drawing.
  TextLayout LayoutInRect() const;

  std::string text;
  int fontSize = 40;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = false;
  float lineSpacing = 1;
  // A label that must stay inside its rectangle (a button's): set smaller
  // when its text would not fit at fontSize. Not for wrapped text.
  bool bestFit = false;
};

}  // namespace qv
