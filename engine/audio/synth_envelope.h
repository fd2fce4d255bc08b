#pragma once
// Attack-decay-sustain-release loudness curve of one synthesised note.
// Plain data, copied into every tone that uses it.

namespace qv {

struct Adsr {
  float attack = 0.005f;  // seconds from silence to full level
  float decay = 0.1f;     // seconds from full level down to the sustain level
  float sustain = 0.7f;   // level held while the note is held (0 .. 1)
  float release = 0.2f;   // seconds from the level at release down to silence

  // Level (0 .. 1) at `time` seconds after the note starts, for a note held
  // for `gate` seconds. Releasing during the attack or decay starts the
  // release from wherever the curve was, so the level never jumps.
  float Level(float time, float gate) const;
  // Seconds until the note is silent; a note without sustain falls silent
  // at the end of its decay however long it is held.
  float Duration(float gate) const;

  // A struck sound that dies away on its own over `ring` seconds.
  static Adsr Pluck(float ring, float attackSeconds = 0.002f);

  bool operator==(const Adsr&) const = default;

 private:
  float HeldLevel(float time) const;
};

// Defined here so that the per-sample loops of the synthesiser inline them.

namespace synth_detail {
// Decays and releases fall fast and then linger, as struck things do;
// this curve has that shape and still reaches its end exactly.
inline float Falling(float from, float to, float fraction) {
  const float remaining = 1.0f - (fraction < 0 ? 0 : fraction > 1 ? 1 : fraction);
  return to + (from - to) * remaining * remaining;
}
}  // namespace synth_detail

inline float Adsr::HeldLevel(float time) const {
  if (time < attack) return time / attack;
  const float sinceAttack = time - attack;
  if (sinceAttack < decay) return synth_detail::Falling(1.0f, sustain, sinceAttack / decay);
  return sustain;
}

inline float Adsr::Level(float time, float gate) const {
  if (time < 0) return 0;
  if (time < gate) return HeldLevel(time);
  if (release <= 0) return 0;
  return synth_detail::Falling(HeldLevel(gate), 0.0f, (time - gate) / release);
}

}  // namespace qv
