#include "engine/audio/synth_sequencer.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/audio/synth.h"
#include "engine/audio/synth_mix.h"
#include "engine/core/parallel_for.h"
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

namespace {

// Music repeats itself: the same note of the same instrument sounds the same
// wherever it falls (noise aside, whose seed changes with every hit), so each
// distinct note is rendered once, mono, and mixed in at every place it plays.
struct RenderedNote {
  Tone tone;
  std::vector<float> samples;
};

struct PlacedNote {
  long first;  // frame of the unfolded loop where it starts
  int note;    // index into the rendered notes
  float left, right;
};

struct LoopScore {
  std::vector<RenderedNote> notes;
  std::vector<std::vector<PlacedNote>> tracks;  // in note order, which fixes the order of the sums
  int channels;
};

Tone NoteTone(const NoteTrack& track, const Note& note, double beatSeconds, std::uint32_t seed) {
  Tone tone = track.instrument;
  tone.gate = static_cast<float>(note.beats * beatSeconds);
  if (note.pitch > 0) tone.frequency = MidiToHertz(note.pitch + track.transpose);
  if (note.pitch <= 0) tone.frequency *= std::exp2(track.transpose / 12.0f);
  tone.gain *= note.velocity;
  tone.seed = track.instrument.seed * 7919u + seed;  // each noise hit sounds a little different
  return tone;
}

int FindOrAddNote(LoopScore& score, std::size_t firstOfTrack, Tone tone) {
  if (tone.waveform != Waveform::Noise) tone.seed = 0;  // only noise hears its seed
  for (std::size_t i = firstOfTrack; i < score.notes.size(); ++i) {
    if (score.notes[i].tone == tone) return static_cast<int>(i);
  }
  score.notes.push_back({tone, {}});
  return static_cast<int>(score.notes.size() - 1);
}

LoopScore ScoreOf(const std::vector<NoteTrack>& tracks, double beatSeconds, int channels, int sampleRate) {
  LoopScore score;
  score.channels = channels;
  std::uint32_t seed = 1;
  for (const NoteTrack& track : tracks) {
    const std::size_t firstOfTrack = score.notes.size();
    std::vector<PlacedNote>& placed = score.tracks.emplace_back();
    for (const Note& note : track.notes) {
      const Tone tone = NoteTone(track, note, beatSeconds, seed++);
      if (tone.gain == 0) continue;
      float left = 1, right = 1;
      if (channels == 2) StereoGains(tone.pan, left, right);
      placed.push_back({std::lround(note.beat * beatSeconds * sampleRate),
                        FindOrAddNote(score, firstOfTrack, tone), left, right});
    }
  }
  return score;
}

void RenderNotes(LoopScore& score, int sampleRate) {
  ParallelFor(static_cast<int>(score.notes.size()), [&score, sampleRate](int index) {
    RenderedNote& note = score.notes[static_cast<std::size_t>(index)];
    note.samples = ToneSamples(note.tone, std::lround(static_cast<double>(note.tone.Duration()) * sampleRate),
                               sampleRate);
  });
}

// Frames `begin` .. `end` of the unfolded loop, added into `out` (which holds
// that many frames). Each track is summed on its own before it joins the mix,
// as if every track had a buffer of its own.
void MixStretch(const LoopScore& score, long begin, long end, float* out, std::vector<float>& track) {
  const int channels = score.channels;
  track.assign(static_cast<std::size_t>((end - begin) * channels), 0.0f);
  for (const std::vector<PlacedNote>& placed : score.tracks) {
    bool sounding = false;
    for (const PlacedNote& note : placed) {
      const std::vector<float>& samples = score.notes[static_cast<std::size_t>(note.note)].samples;
      const long from = std::max(begin, note.first);
      const long to = std::min(end, note.first + static_cast<long>(samples.size()));
      if (from >= to) continue;
      if (!sounding) std::fill(track.begin(), track.end(), 0.0f);
      sounding = true;
      synth_detail::AddVoice(track.data() + (from - begin) * channels, samples.data() + (from - note.first),
                             to - from, channels, note.left, note.right);
    }
    if (!sounding) continue;
    synth_detail::AddSamples(out, track.data(), track.size());
  }
}

}  // namespace

AudioClip RenderLoop(const std::vector<NoteTrack>& tracks, float bpm, double loopBeats, int channels,
                     int sampleRate) {
  QV_ASSERT(bpm > 0 && loopBeats > 0, "a loop needs a tempo and a length");
  QV_ASSERT(channels == 1 || channels == 2, "loops are mono or stereo");
  const double beatSeconds = 60.0 / bpm;
  const double loopSeconds = loopBeats * beatSeconds;
  double endSeconds = loopSeconds;
  for (const NoteTrack& track : tracks) {
    for (const Note& note : track.notes) {
      const float gate = static_cast<float>(note.beats * beatSeconds);
      endSeconds = std::max(endSeconds, note.beat * beatSeconds + track.instrument.envelope.Duration(gate));
    }
  }
  LoopScore score = ScoreOf(tracks, beatSeconds, channels, sampleRate);
  RenderNotes(score, sampleRate);

  // The loop is mixed stretch by stretch; tails that ring past its end come
  // back in at the start, as the next time round would hear them.
  const long unfolded = std::lround((endSeconds + 0.01) * sampleRate);
  const long loopFrames = SecondsToFrames(loopSeconds, sampleRate);
  QV_ASSERT(loopFrames > 0 && loopFrames <= unfolded, "the loop must lie within the rendered notes");
  AudioClip clip("", 0, channels, sampleRate);
  clip.samples.assign(static_cast<std::size_t>(loopFrames * channels), 0.0f);
  constexpr long stretch = synth_detail::mixStretchFrames;
  ParallelFor(static_cast<int>((loopFrames + stretch - 1) / stretch), [&](int piece) {
    const long begin = piece * stretch, end = std::min(loopFrames, begin + stretch);
    float* out = clip.samples.data() + begin * channels;
    std::vector<float> track, tail;
    MixStretch(score, begin, end, out, track);
    for (long round = loopFrames; begin + round < unfolded; round += loopFrames) {
      const long tailEnd = std::min(unfolded, end + round);
      tail.assign(static_cast<std::size_t>((tailEnd - begin - round) * channels), 0.0f);
      MixStretch(score, begin + round, tailEnd, tail.data(), track);
      synth_detail::AddSamples(out, tail.data(), tail.size());
    }
  });
  return clip;
}

}  // namespace qv
