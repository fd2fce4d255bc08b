#include "engine/audio/synth_sequencer.h"

#include <algorithm>
#include <future>
#include <cctype>
#include <cmath>

#include "engine/audio/synth.h"
#include "engine/core/assert.h"

namespace qv {

namespace {

float ParsePitch(std::string_view name) {
  static constexpr int letterSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  QV_ASSERT(!name.empty() && name[0] >= 'A' && name[0] <= 'G', "a note starts with a letter A to G");
  int semitone = letterSemitones[name[0] - 'A'];
  std::size_t at = 1;
  if (at < name.size() && (name[at] == '#' || name[at] == 'b')) semitone += name[at++] == '#' ? 1 : -1;
  QV_ASSERT(at + 1 == name.size() && std::isdigit(static_cast<unsigned char>(name[at])),
            "a note ends with one octave digit");
  const int octave = name[at] - '0';
  return static_cast<float>(12 * (octave + 1) + semitone);
}

// Adds the notes of one token (a note, a chord or a hit) starting at `beat`.
void AddToken(std::string_view token, double beat, double stepBeats, std::vector<Note>& notes) {
  if (token == "x" || token == "X") {
    notes.push_back({beat, stepBeats, 0, token == "X" ? 1.0f : 0.6f});
    return;
  }
  std::size_t start = 0;
  while (start <= token.size()) {
    const std::size_t plus = std::min(token.find('+', start), token.size());
    notes.push_back({beat, stepBeats, ParsePitch(token.substr(start, plus - start)), 1});
    start = plus + 1;
  }
}

}  // namespace

std::vector<Note> NotesFromPattern(std::string_view pattern, double stepBeats, double firstBeat) {
  std::vector<Note> notes;
  std::size_t lastStart = 0;  // first note of the latest token, which "-" lengthens
  double beat = firstBeat;
  std::size_t at = 0;
  while (at < pattern.size()) {
    // Bar lines only help the reader; they separate tokens like spaces.
    if (std::isspace(static_cast<unsigned char>(pattern[at])) || pattern[at] == '|') {
      ++at;
      continue;
    }
    const std::size_t end = std::min(pattern.find_first_of(" \t\n|", at), pattern.size());
    const std::string_view token = pattern.substr(at, end - at);
    at = end;
    if (token == "-") {
      for (std::size_t i = lastStart; i < notes.size(); ++i) notes[i].beats += stepBeats;
    } else if (token != ".") {
      lastStart = notes.size();
      AddToken(token, beat, stepBeats, notes);
    } else {
      lastStart = notes.size();
    }
    beat += stepBeats;
  }
  return notes;
}

std::vector<Note> RepeatNotes(const std::vector<Note>& notes, double lengthBeats, int times) {
  std::vector<Note> repeated;
  for (int round = 0; round < times; ++round) {
    for (Note note : notes) {
      note.beat += lengthBeats * round;
      repeated.push_back(note);
    }
  }
  return repeated;
}

AudioClip RenderLoop(const std::vector<NoteTrack>& tracks, float bpm, double loopBeats, int channels,
                     int sampleRate) {
  QV_ASSERT(bpm > 0 && loopBeats > 0, "a loop needs a tempo and a length");
  const double beatSeconds = 60.0 / bpm;
  const double loopSeconds = loopBeats * beatSeconds;
  double endSeconds = loopSeconds;
  for (const NoteTrack& track : tracks) {
    for (const Note& note : track.notes) {
      const float gate = static_cast<float>(note.beats * beatSeconds);
      endSeconds = std::max(endSeconds, note.beat * beatSeconds + track.instrument.envelope.Duration(gate));
    }
  }
  // Tracks are rendered side by side, each into a buffer of its own, and then
  // mixed; every note keeps the seed it would have had in one pass.
  std::vector<std::future<AudioClip>> parts;
  std::uint32_t firstSeed = 1;
  for (const NoteTrack& track : tracks) {
    parts.push_back(std::async(std::launch::async, [&track, firstSeed, beatSeconds, endSeconds, channels, sampleRate] {
      AudioClip part("", endSeconds + 0.01, channels, sampleRate);
      std::uint32_t seed = firstSeed;
      for (const Note& note : track.notes) {
        Tone tone = track.instrument;
        tone.gate = static_cast<float>(note.beats * beatSeconds);
        if (note.pitch > 0) tone.frequency = MidiToHertz(note.pitch + track.transpose);
        if (note.pitch <= 0) tone.frequency *= std::exp2(track.transpose / 12.0f);
        tone.gain *= note.velocity;
        tone.seed = track.instrument.seed * 7919u + seed++;  // each noise hit sounds a little different
        RenderTone(tone, part, note.beat * beatSeconds);
      }
      return part;
    }));
    firstSeed += static_cast<std::uint32_t>(track.notes.size());
  }
  AudioClip clip("", endSeconds + 0.01, channels, sampleRate);
  for (auto& part : parts) {
    const AudioClip rendered = part.get();
    for (std::size_t i = 0; i < clip.samples.size(); ++i) clip.samples[i] += rendered.samples[i];
  }
  FoldLoopTail(clip, SecondsToFrames(loopSeconds, sampleRate));
  return clip;
}

}  // namespace qv
