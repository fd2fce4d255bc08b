/*
 * Works out how long an envelope lasts and builds the one for struck sounds.
 */
#include "engine/audio/synth_envelope.h"

#include <algorithm>

namespace qv {

float Adsr::Duration(float gate) const {
  if (sustain <= 0 && gate >= attack + decay) return attack + decay;
  return gate + release;
}

Adsr Adsr::Pluck(float ring, float attackSeconds) {
  // The release is a quarter of the ring, but at least 0.01: a ring of 0.8 releases over 0.2
  // seconds.
  return Adsr{attackSeconds, ring, 0.0f, std::max(0.01f, ring * 0.25f)};
}

}  // namespace qv
