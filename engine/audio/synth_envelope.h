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
  // Seconds until the note is silent.
  float Duration(float gate) const { return gate + release; }

  // A struck sound that dies away on its own over `ring` seconds.
  static Adsr Pluck(float ring, float attackSeconds = 0.002f);
};

}  // namespace qv
