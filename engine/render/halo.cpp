/*
 * Swings the glow's size along a sine wave of time.
 */
#include "engine/render/halo.h"

#include <cmath>

namespace qv {

void Halo::DeclareFields(FieldList& fields) {
  fields.Add("size", size);
  fields.Add("color", color);
  fields.Add("pulse", pulse);
  fields.Add("pulsePeriod", pulsePeriod);
  fields.Add("offset", offset);
}

// A period of zero or less means no pulse; the defaults swing between 1.472 and 1.728.
float Halo::SizeAt(double time) const {
  if (pulsePeriod <= 0) return size;
  const double phase = std::sin(time * 2 * Pi / pulsePeriod);
  return size * (1 + pulse * static_cast<float>(phase));
}

}  // namespace qv
