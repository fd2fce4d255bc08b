/*
 * Registers the light's colour, intensity and two ambient colours under their member names.
 */
#include "engine/render/light.h"

namespace qv {

void Light::DeclareFields(FieldList& fields) {
  fields.Add("color", color);
  fields.Add("intensity", intensity);
  fields.Add("ambientSky", ambientSky);
  fields.Add("ambientGround", ambientGround);
}

}  // namespace qv
