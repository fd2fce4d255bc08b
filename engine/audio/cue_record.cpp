/*
 * Keeps cue lines in a queue that sheds its oldest line past the limit and is emptied by Take or
 * by turning keeping off.
 */
#include "engine/audio/cue_record.h"

#include "engine/scene/fields.h"

namespace qv {

void CueRecord::Add(std::string line) {
  if (!keeping_) return;
  lines_.push_back(std::move(line));
  if (lines_.size() > maximumLines) lines_.pop_front();
}

void CueRecord::SetKeeping(bool keep) {
  keeping_ = keep;
  if (!keep) lines_ = {};
}

std::vector<std::string> CueRecord::Take() {
  std::vector<std::string> taken(std::make_move_iterator(lines_.begin()),
                                 std::make_move_iterator(lines_.end()));
  lines_.clear();
  return taken;
}

void CueRecord::WatchListenerVolume(float volume) {
  const bool resting = volume == volumeLastFrame_;
  volumeLastFrame_ = volume;
  // After a start at 1, frames of 0.8, 0.5 and 0.5 give one line, for 0.5, on the third.
  if (!resting || volume == volumeRecorded_) return;
  volumeRecorded_ = volume;
  Add("volume " + FormatFloat(volume));
}

}  // namespace qv
