#include "engine/render/sky.h"

namespace qv {

void Sky::DeclareFields(FieldList& fields) {
  fields.Add("zenith", zenith);
  fields.Add("horizon", horizon);
  fields.Add("below", below);
  fields.Add("sunGlow", sunGlow);
}

void Sky::SetMountains() {
  zenith = Color::FromHex(0x4F9FE6);
  horizon = Color::FromHex(0xD3EAF8);
  below = Color::FromHex(0x9CC3E4);
}

void Sky::SetCanyon() {
  zenith = Color::FromHex(0x86B6E2);
  horizon = Color::FromHex(0xF5B878);
  below = Color::FromHex(0xD9956A);
}

}  // namespace qv
