#pragma once
// The record behind the console's `print cues`: one line per cue or music
// operation, kept until someone takes them. Owned by the audio system, which
// writes these lines:
//   cue NAME            a one-shot of clip NAME, or Play of a non-looping source
//   music NAME          Play of a looping source whose clip is NAME
//   music-stop NAME     Stop (or disable, or destroy) of a looping source that
//                       was sounding; music-pause / music-resume likewise
//   cue-stop NAME       the same for a non-looping source (NAME is its clip, or
//                       `none` for a source that only carried one-shots);
//                       cue-pause / cue-resume likewise
//   volume V            the listener volume came to rest at V: it changed and
//                       then held for a whole frame, so a fade gives one line
// Game code may add lines of its own through Add.

#include <deque>
#include <string>
#include <vector>

namespace qv {

class CueRecord {
 public:
  // Older lines go once this many wait untaken, so a run that never asks
  // does not grow without end.
  static constexpr std::size_t maximumLines = 4096;

  void Add(std::string line);
  // Whether lines are kept; a host without a console turns it off.
  void SetKeeping(bool keep);
  // The lines since the last call, oldest first.
  std::vector<std::string> Take();
  std::size_t size() const { return lines_.size(); }

  // Once per frame, at its end, with the listener volume of that moment.
  void WatchListenerVolume(float volume);

 private:
  std::deque<std::string> lines_;
  bool keeping_ = true;
  float volumeLastFrame_ = 1;
  float volumeRecorded_ = 1;
};

}  // namespace qv
