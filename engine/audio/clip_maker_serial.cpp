/*
 * Makes clips on the caller's own thread, without locks: recipes are moved into a queue, and
 * nothing is rendered until a take call asks for it. TakeFinished makes the front recipe, TakeWith
 * makes a named one out of turn, and Done turns true once the queue is empty.
 */
#include <algorithm>
#include <deque>

#include "engine/audio/clip_maker.h"

namespace qv {

struct ClipMaker::State {
  std::deque<ClipRecipe> waiting;

  AudioClip Make(ClipRecipe recipe) {
    AudioClip clip = recipe.make();
    clip.name = recipe.name;
    return clip;
  }
};

ClipMaker::ClipMaker(std::vector<ClipRecipe> recipes) : state_(std::make_unique<State>()) {
  state_->waiting.assign(std::make_move_iterator(recipes.begin()), std::make_move_iterator(recipes.end()));
}

ClipMaker::~ClipMaker() = default;

// Makes one recipe per call, so a caller polling until Done pays for a single clip each time.
std::vector<AudioClip> ClipMaker::TakeFinished() {
  std::vector<AudioClip> made;
  if (state_->waiting.empty()) return made;
  ClipRecipe next = std::move(state_->waiting.front());
  state_->waiting.pop_front();
  made.push_back(state_->Make(std::move(next)));
  return made;
}

std::vector<AudioClip> ClipMaker::TakeWith(std::string_view name) {
  std::vector<AudioClip> made;
  auto& waiting = state_->waiting;
  const auto found = std::find_if(waiting.begin(), waiting.end(), [&](const ClipRecipe& r) { return r.name == name; });
  if (found == waiting.end()) return made;
  ClipRecipe recipe = std::move(*found);
  waiting.erase(found);
  made.push_back(state_->Make(std::move(recipe)));
  return made;
}

bool ClipMaker::Done() const { return state_->waiting.empty(); }

}  // namespace qv
