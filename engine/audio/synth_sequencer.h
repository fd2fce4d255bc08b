#pragma once
// A tiny step sequencer that renders tracks of notes into a looping clip.
// Tracks are written as step patterns, one token per step:
//   "C4" "F#3" "Bb5"   a note (C4 = MIDI 60)       "C4+E4+G4"  a chord
//   "x" / "X"          a soft / full hit at the instrument's own pitch
//   "-"  holds the step before one step longer     "."  a rest      "|"  a bar line, ignored

#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/synth_tone.h"

namespace qv {

struct Note {
  double beat = 0;   // start, in beats from the start of the loop
  double beats = 1;  // length the note is held
  float pitch = 0;   // MIDI note number; 0 plays the instrument's own frequency
  float velocity = 1;
};

// A list of notes played by one instrument. The instrument's gate is replaced
// by each note's length, its frequency by the note's pitch, its gain scaled by
// the velocity; sweeps and filters keep their settings. `transpose` shifts
// every note, which lets a second track add an overtone to the first.
struct NoteTrack {
  Tone instrument;
  std::vector<Note> notes;
  float transpose = 0;  // semitones
};

// Notes of a step pattern (syntax above) whose steps last `stepBeats`,
// starting at `firstBeat`.
std::vector<Note> NotesFromPattern(std::string_view pattern, double stepBeats, double firstBeat = 0);
// The same pattern played `times` times, one after another.
std::vector<Note> RepeatNotes(const std::vector<Note>& notes, double lengthBeats, int times);

// Renders the tracks at `bpm` into a clip exactly `loopBeats` long; tails of
// notes that ring past the end come back in at the start, so the clip loops
// without a seam.
AudioClip RenderLoop(const std::vector<NoteTrack>& tracks, float bpm, double loopBeats, int channels,
                     int sampleRate = 44100);

}  // namespace qv
