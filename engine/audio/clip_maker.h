#pragma once
// Makes the samples of clips from their recipes for a backend that plays
// them, after the game has started: on a thread of its own where the build
// has threads, so that no frame waits for the long loops, otherwise one
// clip per frame on the caller's thread. Clips come out one at a time in
// the order given, so that only one is held as floats before the backend
// takes it. Owned by the audio system, used on the main thread.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace qv {

class ClipMaker {
 public:
  explicit ClipMaker(std::vector<ClipRecipe> recipes);
  ~ClipMaker();
  ClipMaker(const ClipMaker&) = delete;
  ClipMaker& operator=(const ClipMaker&) = delete;

  // The clips finished since the last call (a build without threads makes
  // the next one now).
  std::vector<AudioClip> TakeFinished();
  // Those, and the clip of that name, made now if nothing has begun it;
  // returns once it is among them (or there is no such recipe left).
  std::vector<AudioClip> TakeWith(std::string_view name);
  // Every recipe has been made and taken.
  bool Done() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace qv
