/*
 * Makes clips on a worker thread started by the constructor, while callers collect them. A recipe
 * moves from `waiting` through `making` to `finished`, and one mutex guards these lists together
 * with `stopping`. The make call itself runs unlocked, on the worker or on a caller of TakeWith,
 * so the lists stay reachable meanwhile.
 */
#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "engine/audio/clip_maker.h"

namespace qv {

struct ClipMaker::State {
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<ClipRecipe> waiting;  // not begun
  std::vector<std::string> making;  // begun, on the thread or on a caller
  std::vector<AudioClip> finished;  // not yet taken
  bool stopping = false;
  std::thread thread;

  void Serve() {
    std::unique_lock<std::mutex> lock(mutex);
    while (!stopping && !waiting.empty()) {
      ClipRecipe next = std::move(waiting.front());
      waiting.pop_front();
      MakeNext(lock, std::move(next));
    }
  }

  // Makes a recipe taken out of `waiting`, without holding the lock.
  void MakeNext(std::unique_lock<std::mutex>& lock, ClipRecipe recipe) {
    // Listed before the lock is dropped, so the recipe is never absent from all three lists: Done
    // cannot turn true early, and TakeWith can wait for the name.
    making.push_back(recipe.name);
    lock.unlock();
    AudioClip clip = recipe.make();
    clip.name = recipe.name;
    lock.lock();
    std::erase(making, recipe.name);
    finished.push_back(std::move(clip));
    changed.notify_all();
  }
};

ClipMaker::ClipMaker(std::vector<ClipRecipe> recipes) : state_(std::make_unique<State>()) {
  state_->waiting.assign(std::make_move_iterator(recipes.begin()), std::make_move_iterator(recipes.end()));
  state_->thread = std::thread([state = state_.get()] { state->Serve(); });
}

ClipMaker::~ClipMaker() {
  {
    const std::lock_guard<std::mutex> lock(state_->mutex);
    state_->stopping = true;
  }
  // The worker looks at `stopping` only between recipes, so this waits out a clip already being
  // made; recipes still waiting are dropped.
  state_->thread.join();
}

std::vector<AudioClip> ClipMaker::TakeFinished() {
  const std::lock_guard<std::mutex> lock(state_->mutex);
  return std::exchange(state_->finished, {});
}

std::vector<AudioClip> ClipMaker::TakeWith(std::string_view name) {
  State& s = *state_;
  std::unique_lock<std::mutex> lock(s.mutex);
  const auto waiting = std::find_if(s.waiting.begin(), s.waiting.end(), [&](const ClipRecipe& r) { return r.name == name; });
  if (waiting != s.waiting.end()) {
    // Asked for before its turn: made here rather than after the others.
    ClipRecipe recipe = std::move(*waiting);
    s.waiting.erase(waiting);
    s.MakeNext(lock, std::move(recipe));
  }
  // A name that is not being made passes at once. The result holds every finished clip, not just
  // the named one.
  s.changed.wait(lock, [&] { return std::find(s.making.begin(), s.making.end(), name) == s.making.end(); });
  return std::exchange(s.finished, {});
}

bool ClipMaker::Done() const {
  const std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->waiting.empty() && state_->making.empty() && state_->finished.empty();
}

}  // namespace qv
