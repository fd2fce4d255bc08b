/*
 * Declares the fog's distances, horizon switch and colour by name.
 */
#include "engine/render/fog.h"

namespace qv {

void Fog::DeclareFields(FieldList& fields) {
  fields.Add("start", start);
  fields.Add("end", end);
  fields.Add("useHorizon", useHorizon);
  fields.Add("color", color);
}

}  // namespace qv
