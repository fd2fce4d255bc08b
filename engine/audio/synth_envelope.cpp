#include "engine/audio/synth_envelope.h"

#include <algorithm>

namespace qv {

namespace {

// Decays and releases fall fast and then linger, as struck things do;
// this curve has that shape and still reaches its end exactly.
float Falling(float from, float to, float fraction) {
  const float remaining = 1.0f - std::clamp(fraction, 0.0f, 1.0f);
  return to + (from - to) * remaining * remaining;
}

float HeldLevel(const Adsr& envelope, float time) {
  if (time < envelope.attack) return time / envelope.attack;
  const float sinceAttack = time - envelope.attack;
  if (sinceAttack < envelope.decay) return Falling(1.0f, envelope.sustain, sinceAttack / envelope.decay);
  return envelope.sustain;
}

}  // namespace

float Adsr::Level(float time, float gate) const {
  if (time < 0) return 0;
  if (time < gate) return HeldLevel(*this, time);
  const float atRelease = HeldLevel(*this, gate);
  if (release <= 0) return 0;
  return Falling(atRelease, 0.0f, (time - gate) / release);
}

Adsr Adsr::Pluck(float ring, float attackSeconds) {
  return Adsr{attackSeconds, ring, 0.0f, std::max(0.01f, ring * 0.25f)};
}

}  // namespace qv
