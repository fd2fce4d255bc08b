#pragma once
// Shrinks an interface element so that it fits across a full-screen rectangle
// whose sides are kept free for other elements: the title logo between the
// coin bar and the side buttons on a narrow screen. Never grows it past its
// own size; follows the screen each frame, since a window can be resized.

#include "engine/scene/component.h"

namespace qv {

class RectTransform;

class FitWidth : public Behaviour {
  QV_COMPONENT("FitWidth")
 public:
  void DeclareFields(FieldList& fields) override;
  void Start() override { Fit(); }
  void FrameStep() override { Fit(); }

  // The scale that fits `width` into `roomWidth` less `keepFree` at each side.
  static float ScaleFor(float width, float roomWidth, float keepFree);

  // The full-screen rectangle whose width is shared.
  Handle<RectTransform> room;
  // Canvas units kept free at each side of the room.
  float keepFree = 0;
  // The element's width at scale 1, with any scale of its parents at rest.
  float width = 0;

 private:
  void Fit();
};

}  // namespace qv
