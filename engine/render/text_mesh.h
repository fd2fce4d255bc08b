#pragma once
// Text standing in the world (the countdown on a timed button): drawn in the
// object's x-y plane, readable from -z (a camera looking forward), centred
// on the object, `characterSize` metres per em, in the interface font.

#include <string>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace qv {

class TextMesh : public Behaviour {
  QV_COMPONENT("TextMesh")
 public:
  void DeclareFields(FieldList& fields) override;

  std::string text;
  float characterSize = 0.5f;
  Color color{1, 1, 1, 1};
  // Turns the text to face the camera each frame.
  bool faceCamera = false;
};

}  // namespace qv
