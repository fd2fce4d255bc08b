/*
 * Declares the six grading values by name; they are passed on as they are, without range checks.
 */
#include "engine/render/brightness_contrast_gamma.h"

namespace qv {

void BrightnessContrastGamma::DeclareFields(FieldList& fields) {
  fields.Add("brightness", brightness);
  fields.Add("contrast", contrast);
  fields.Add("redColor", redColor);
  fields.Add("greenColor", greenColor);
  fields.Add("blueColor", blueColor);
  fields.Add("gamma", gamma);
}

}  // namespace qv
