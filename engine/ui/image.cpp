/*
 * Declares the image's own fields around those of any graphic.
 */
#include "engine/ui/image.h"

namespace qv {

void Image::DeclareFields(FieldList& fields) {
  fields.Add("sprite", sprite);
  Graphic::DeclareFields(fields);
  fields.Add("fillAmount", fillAmount);
}

}  // namespace qv
