/*
 * Registers the bloom's three tuning values under their own member names.
 */
#include "engine/render/mobile_bloom.h"

namespace qv {

void MobileBloom::DeclareFields(FieldList& fields) {
  fields.Add("BloomAmount", BloomAmount);
  fields.Add("BlurAmount", BlurAmount);
  fields.Add("FadeAmount", FadeAmount);
}

}  // namespace qv
