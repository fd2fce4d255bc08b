// The two music loops: a relaxed one for the menu and an upbeat one for the
// levels. Each is sixteen bars, a tune and an answering second half, written
// as step patterns (see synth_sequencer.h), so a loop lasts over half a minute.

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/synth.h"
#include "game/shell/sound_bank_recipes.h"

namespace qv::sound_recipes {

namespace {

// Turns step patterns written as text into the two finished stereo music clips. Instrument,
// Filtered and Drum shape a voice; Track and EveryBar join it to the notes parsed from a pattern;
// RenderLoop mixes the tracks and Mastered sets the final level. A pattern in eighths needs 16
// bars of 8 steps, 128 in all, to fill the loop's 64 beats. Several patterns feed two tracks with
// different voices, so editing such a pattern changes both layers together.
constexpr double barBeats = 4;
// 64 / 4 = 16. The cast drops any fraction, so musicLoopBeats has to stay a multiple of 4: with 66
// the clip would still be 64 beats long, shorter than the seconds the header derives.
constexpr int bars = static_cast<int>(musicLoopBeats / barBeats);
constexpr double eighth = 0.5;

// Leaves the frequency alone: melodic voices get their pitch from the pattern's notes, and Drum
// sets its own.
Tone Instrument(Waveform waveform, Adsr envelope, float gain, float pan = 0) {
  Tone tone;
  tone.waveform = waveform;
  tone.envelope = envelope;
  tone.gain = gain;
  tone.pan = pan;
  return tone;
}

// Works on its own copy, so calls can be nested and the tone passed in stays unfiltered.
Tone Filtered(Tone tone, FilterMode mode, float cutoff, float resonance = 0.707f) {
  tone.filter = mode;
  tone.cutoff = cutoff;
  tone.resonance = resonance;
  return tone;
}

// A drum: a hit at its own pitch, with a fast downward sweep for kicks.
Tone Drum(Waveform waveform, float frequency, float ring, float gain, float pan = 0) {
  Tone tone = Instrument(waveform, Adsr::Pluck(ring, 0.001f), gain, pan);
  tone.frequency = frequency;
  return tone;
}

// One step lasts `stepBeats`: eight steps of 0.5 make a bar, while the menu's chords pass barBeats
// so that a single step fills one.
NoteTrack Track(Tone instrument, std::string_view pattern, double stepBeats = eighth, float transpose = 0) {
  return {instrument, NotesFromPattern(pattern, stepBeats), transpose};
}

// A one-bar pattern played through every bar of the loop.
NoteTrack EveryBar(Tone instrument, std::string_view bar) {
  // Copies start barBeats apart, so `bar` should hold exactly 8 eighths; a ninth step would run
  // into the next copy.
  return {instrument, RepeatNotes(NotesFromPattern(bar, eighth), barBeats, bars), 0};
}

AudioClip Mastered(AudioClip clip) {
  // Levelling comes first so that the soft clipper meets the same level however many tracks were
  // summed; in the other order its effect would change with the instruments' gains.
  Normalize(clip, 0.95f);
  SoftClip(clip);
  return clip;
}

}  // namespace

AudioClip MenuMusic() {
  // C major at 100 bpm: C Am F G C Em F G, then F G Em Am Dm Em F G;
  // marimba over a soft pad.
  constexpr float bpm = menuMusicBpm;
  // One step per bar, 16 in all. Inversions keep the chords between F3 and G4, so the pad moves in
  // small steps: F is F3+A3+C4 in bar 3 but A3+C4+F4 in bar 7.
  const std::string_view chords =
      "C4+E4+G4 A3+C4+E4 F3+A3+C4 G3+B3+D4 C4+E4+G4 B3+E4+G4 A3+C4+F4 B3+D4+G4 "
      "A3+C4+F4 B3+D4+G4 G3+B3+E4 A3+C4+E4 A3+D4+F4 G3+B3+E4 A3+C4+F4 B3+D4+G4";
  // Root on beat one, fifth on beat three, root again on beat four; only bar 8 ends on the chord's
  // third, B1. The roots must follow `chords` bar by bar.
  const std::string_view bass =
      "C2 - - . G2 - C3 . | A1 - - . E2 - A2 . | F1 - - . C2 - F2 . | G1 - - . D2 - G2 . |"
      "C2 - - . G2 - C3 . | E2 - - . B1 - E2 . | F1 - - . C2 - F2 . | G1 - - . D2 - B1 . |"
      "F1 - - . C2 - F2 . | G1 - - . D2 - G2 . | E2 - - . B1 - E2 . | A1 - - . E2 - A2 . |"
      "D2 - - . A1 - D2 . | E2 - - . B1 - E2 . | F1 - - . C2 - F2 . | G1 - - . D2 - G2 .";
  // The closing B4 lies a semitone below C, the root of the chord on which the loop starts again.
  const std::string_view tune =
      "E5 - D5 E5 G5 - - . | A5 - G5 E5 C5 - - . | F5 - E5 F5 A5 - G5 F5 | G5 - - - D5 - - . |"
      "E5 - D5 E5 G5 - C6 - | B5 - G5 - E5 - G5 - | A5 - G5 F5 E5 - C5 - | D5 - - - G4 . B4 . |"
      "A5 - C6 - A5 G5 F5 - | G5 - B5 - D6 - B5 . | G5 - E5 - B4 - E5 - | C6 - B5 A5 E5 - - . |"
      "F5 - A5 - D6 - C6 A5 | B5 - G5 - E5 - G5 . | A5 - G5 F5 C5 - F5 - | G5 - - - D5 . B4 .";

  const Tone pad =
      Filtered(Instrument(Waveform::Triangle, {0.4f, 0.5f, 0.7f, 0.9f}, 0.1f), FilterMode::LowPass, 1800);
  // Played from the same chords but shifted by 0.08, so it is slightly out of tune with `pad` and
  // thickens it.
  const Tone padEdge =
      Filtered(Instrument(Waveform::Saw, {0.6f, 0.5f, 0.6f, 0.9f}, 0.035f, 0.4f), FilterMode::LowPass, 900);
  const Tone bassBody = Instrument(Waveform::Triangle, Adsr::Pluck(0.6f), 0.55f);
  const Tone bassEdge =
      Filtered(Instrument(Waveform::Saw, Adsr::Pluck(0.3f), 0.12f), FilterMode::LowPass, 500);
  const Tone marimba = Instrument(Waveform::Sine, Adsr::Pluck(0.45f), 0.35f, -0.15f);
  const Tone marimbaOvertone = Instrument(Waveform::Sine, Adsr::Pluck(0.08f), 0.07f, -0.15f);
  Tone kick = Drum(Waveform::Sine, 150, 0.25f, 0.5f);
  // 24 semitones are two octaves, a factor of four in frequency: 150 Hz falls towards 37.5 Hz.
  kick.sweepSemitones = -24;
  kick.sweepSeconds = 0.08f;
  // Noise has no pitch, hence the frequency of 0; the filter alone gives this hit and the snap
  // their colour.
  const Tone shaker = Filtered(Drum(Waveform::Noise, 0, 0.04f, 0.1f, 0.35f), FilterMode::HighPass, 7000);
  const Tone snap = Filtered(Drum(Waveform::Noise, 0, 0.06f, 0.18f, -0.25f), FilterMode::BandPass, 2500);

  const std::vector<NoteTrack> tracks = {
      Track(pad, chords, barBeats),
      Track(padEdge, chords, barBeats, 0.08f),
      Track(bassBody, bass),
      Track(bassEdge, bass),
      Track(marimba, tune),
      Track(marimbaOvertone, tune, eighth, 24),
      EveryBar(kick, "X . . . X . . ."),
      EveryBar(shaker, "x x X x x x X x"),
      EveryBar(snap, ". . X . . . X ."),
  };
  return Mastered(RenderLoop(tracks, bpm, barBeats * bars, 2, sampleRate));
}

AudioClip GameplayMusic() {
  // G major at 120 bpm: G D Em C G D C D, then Em C G D Em C Am D; a square
  // lead over pumping bass.
  constexpr float bpm = gameplayMusicBpm;
  const std::string_view bass =
      "G2 . G3 G2 . G2 G3 . | D2 . D3 D2 . D2 D3 . | E2 . E3 E2 . E2 E3 . | C2 . C3 C2 . C2 C3 . |"
      "G2 . G3 G2 . G2 G3 . | D2 . D3 D2 . D2 D3 . | C2 . C3 C2 . C2 C3 . | D2 . D3 D2 . D2 D3 . |"
      "E2 . E3 E2 . E2 E3 . | C2 . C3 C2 . C2 C3 . | G2 . G3 G2 . G2 G3 . | D2 . D3 D2 . D2 D3 . |"
      "E2 . E3 E2 . E2 E3 . | C2 . C3 C2 . C2 C3 . | A1 . A2 A1 . A1 A2 . | D2 . D3 D2 . D2 D3 .";
  // Each chord becomes four pairs of a rest and a stab, eight eighths or one bar, so the stabs
  // land between the beats. Sixteen chords give the 128 steps the loop needs.
  std::string stabs;
  for (const char* chord :
       {"G3+B3+D4", "F#3+A3+D4", "G3+B3+E4", "G3+C4+E4", "G3+B3+D4", "F#3+A3+D4", "G3+C4+E4", "F#3+A3+D4",
        "G3+B3+E4", "G3+C4+E4", "G3+B3+D4", "F#3+A3+D4", "G3+B3+E4", "G3+C4+E4", "A3+C4+E4", "F#3+A3+D4"}) {
    for (int beat = 0; beat < 4; ++beat) stabs += std::string(". ") + chord + " ";
  }
  const std::string_view tune =
      "D5 - B4 - D5 - G5 - | F#5 - E5 D5 A4 - - . | B4 - E5 - G5 - F#5 E5 | E5 - - - . C5 D5 E5 |"
      "D5 - B4 - D5 - G5 - | A5 - F#5 - D5 - E5 F#5 | G5 - E5 - C5 - E5 - | D5 - - - . . . . |"
      "B4 - E5 - G5 - B5 - | A5 - G5 - E5 - C5 - | D5 - G5 - B5 - A5 G5 | F#5 - - - A5 - - . |"
      "G5 - F#5 - E5 - B4 - | C5 - E5 - G5 - C6 - | B5 - A5 - E5 - C5 - | D5 - - - F#5 - A5 .";
  // Hits on beats two and four. Bars 8 and 16 end in a fill that closes each half, which is why
  // this part is written out instead of using EveryBar.
  const std::string_view snarePart =
      ". . X . . . X . | . . X . . . X . | . . X . . . X . | . . X . . . X . |"
      ". . X . . . X . | . . X . . . X . | . . X . . . X . | . . X . x X X X |"
      ". . X . . . X . | . . X . . . X . | . . X . . . X . | . . X . . . X . |"
      ". . X . . . X . | . . X . . . X . | . . X . . . X . | . . X . x X X X";

  const Tone bassTone = Filtered(Instrument(Waveform::Square, {0.003f, 0.12f, 0.3f, 0.05f}, 0.4f),
                                 FilterMode::LowPass, 700, 1.2f);
  const Tone stab =
      Filtered(Instrument(Waveform::Saw, Adsr::Pluck(0.18f), 0.09f, 0.2f), FilterMode::LowPass, 2200);
  // Sits on the other side from `stab` and plays 0.1 higher, which spreads the chords across the
  // stereo field.
  Tone stabEdge = Instrument(Waveform::Square, Adsr::Pluck(0.12f), 0.04f, -0.2f);
  stabEdge.pulseWidth = 0.25f;
  Tone lead =
      Filtered(Instrument(Waveform::Square, {0.01f, 0.1f, 0.6f, 0.1f}, 0.2f), FilterMode::LowPass, 3500);
  lead.pulseWidth = 0.25f;
  lead.vibratoRate = 5.5f;
  lead.vibratoSemitones = 0.12f;
  const Tone leadSparkle = Instrument(Waveform::Triangle, {0.01f, 0.15f, 0.4f, 0.1f}, 0.08f, 0.25f);
  Tone kick = Drum(Waveform::Sine, 160, 0.22f, 0.7f);
  kick.sweepSemitones = -26;
  kick.sweepSeconds = 0.07f;
  const Tone snare =
      Filtered(Drum(Waveform::Noise, 0, 0.13f, 0.35f, -0.1f), FilterMode::BandPass, 1800, 0.8f);
  // Shares snarePart with the noise voice: a tone has one waveform, so the drum's pitched body
  // needs a track of its own.
  const Tone snareBody = Drum(Waveform::Triangle, 190, 0.07f, 0.2f);
  const Tone hat = Filtered(Drum(Waveform::Noise, 0, 0.035f, 0.12f, 0.3f), FilterMode::HighPass, 8000);

  const std::vector<NoteTrack> tracks = {
      Track(bassTone, bass),
      Track(stab, stabs),
      Track(stabEdge, stabs, eighth, 0.1f),
      Track(lead, tune),
      Track(leadSparkle, tune, eighth, 12),
      EveryBar(kick, "X . . x X . . ."),
      Track(snare, snarePart),
      Track(snareBody, snarePart),
      EveryBar(hat, "x X x X x X x X"),
  };
  // 64 beats at 120 bpm last 32 s, in step with gameplayMusicSeconds because both use the same
  // constants.
  return Mastered(RenderLoop(tracks, bpm, barBeats * bars, 2, sampleRate));
}

}  // namespace qv::sound_recipes
