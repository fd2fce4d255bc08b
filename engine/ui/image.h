#pragma once
// A picture on a canvas: a sprite by name (the renderer resolves it), tinted
// by the colour; with no sprite it is a plain coloured rectangle.

#include <string>

#include "engine/ui/graphic.h"

namespace qv {

class Image : public Graphic {
  QV_COMPONENT("Image")
 public:
  Image() = default;
  explicit Image(std::string spriteName) : sprite(std::move(spriteName)) {}
  void DeclareFields(FieldList& fields) override;

  std::string sprite;
  // Share of the picture shown, 0 .. 1 (radial and bar fills).
  float fillAmount = 1;
};

}  // namespace qv
