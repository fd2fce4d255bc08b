/*
 * Maps the generator's next signed value linearly onto a caller's interval.
 */
#include "engine/audio/synth_oscillator.h"

namespace qv {

float SynthRandom::Range(float low, float high) { return low + (NextSigned() * 0.5f + 0.5f) * (high - low); }

}  // namespace qv
