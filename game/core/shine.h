#pragma once
// A soft highlight that pulses over a button to draw the thumb to it: a
// white copy of the button's shape whose alpha swells and fades in real
// time. Lives on a child of the button; switching it off hides the glow.

#include "engine/scene/component.h"
#include "engine/scene/object_registry.h"

namespace qv {

class Image;

class Shine : public Behaviour {
  QV_COMPONENT("Shine")
 public:
  void DeclareFields(FieldList& fields) override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void FrameStep() override;

  // Brightest alpha of the highlight, and the seconds of one swell.
  float peakAlpha = 0.35f;
  float period = 1.6f;
  Handle<Image> highlight;

 private:
  void SetAlpha(float alpha);
  double phase_ = 0;
};

}  // namespace qv
