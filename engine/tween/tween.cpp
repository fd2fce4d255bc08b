/*
 * Turns elapsed time into a place within a loop and shows it, for single tweens and whole
 * sequences alike. GotoTime starts the tween on its first call, resolves loops and direction, then
 * calls PlaceAt. The base PlaceAt eases the fraction and applies it, while the sequence's passes
 * its local time on to each child's GotoTime.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>

namespace qv {

double Tween::TotalDuration() const {
  if (loops < 0) return -1;
  return static_cast<double>(duration) * std::max(loops, 1);
}

void Tween::PlaceAt(double, float fraction) { Apply(Evaluate(ease, fraction)); }

bool Tween::GotoTime(double t) {
  if (!begun_) {
    begun_ = true;
    Begin();
    // The start value must be taken first, as the length may depend on it. A length of 10 at speed
    // 5 becomes a duration of 2 seconds.
    if (speedBased) {
      const float speed = duration;
      duration = speed > 0 ? SpeedBasedLength() / speed : 0;
    }
  }
  // Also keeps the divisions below from dividing by zero. An endless tween of no length shows its
  // end but never reports being done.
  if (duration <= 0) {
    PlaceAt(0, 1);
    return loops >= 0;
  }
  const int loopCount = std::max(loops, 1);
  if (loops >= 0 && t >= duration * loopCount) {
    // The end of the last loop; a back-and-forth with an even count ends at its start.
    const bool backwards = loopType == LoopType::Yoyo && loopCount % 2 == 0;
    PlaceAt(backwards ? 0 : duration, backwards ? 0.0f : 1.0f);
    return true;
  }
  const double loopIndex = std::floor(t / duration);
  double local = t - loopIndex * duration;
  // With a duration of 2 and t = 2.5, the loop index is 1 and local 0.5, which is mirrored to 1.5.
  if (loopType == LoopType::Yoyo && static_cast<long long>(loopIndex) % 2 == 1) local = duration - local;
  PlaceAt(local, static_cast<float>(local / duration));
  return false;
}

void TweenSequence::Place(double at, std::unique_ptr<Tween> tween) {
  tween->attachedToSequence = true;
  // An endless child counts only its delay, so the next Append may start while it still runs.
  const double length = std::max(tween->TotalDuration(), 0.0) + tween->delay;
  lastStart_ = at;
  end_ = std::max(end_, at + length);
  duration = static_cast<float>(std::max<double>(duration, at + length));
  offsets_.push_back(at);
  children_.push_back(std::move(tween));
}

void TweenSequence::Append(std::unique_ptr<Tween> tween) { Place(end_, std::move(tween)); }
void TweenSequence::Join(std::unique_ptr<Tween> tween) { Place(lastStart_, std::move(tween)); }
void TweenSequence::Insert(double at, std::unique_ptr<Tween> tween) { Place(at, std::move(tween)); }

void TweenSequence::AppendInterval(double seconds) {
  lastStart_ = end_;
  end_ += seconds;
  duration = static_cast<float>(std::max<double>(duration, end_));
}

void TweenSequence::AppendCallback(std::function<void()> callback) { InsertCallback(end_, std::move(callback)); }

void TweenSequence::InsertCallback(double at, std::function<void()> callback) {
  callbacks_.push_back({at, std::move(callback)});
  duration = static_cast<float>(std::max<double>(duration, at));
}

void TweenSequence::PlaceAt(double local, float) {
  for (std::size_t i = 0; i < children_.size(); ++i) {
    Tween& child = *children_[i];
    const double childTime = local - offsets_[i] - child.delay;
    // A child is not touched before its start, so its start value is read only when the timeline
    // reaches it.
    if (childTime < 0 || child.killed) continue;
    const bool wasCompleted = child.completed;
    child.completed = child.GotoTime(childTime);
    if (child.completed && !wasCompleted && child.onComplete) child.onComplete();
  }
  // Callbacks fire once each time the timeline passes them going forward.
  if (local < lastLocal_) {
    for (auto& child : children_) child->completed = false;
    lastLocal_ = -1;
  }
  for (const Callback& c : callbacks_) {
    // The earlier bound is excluded: moving from 1.0 to 1.5 fires a callback at 1.5 but not again
    // one at 1.0. Starting from -1 lets a callback at 0 fire.
    if (c.at > lastLocal_ && c.at <= local) c.call();
  }
  lastLocal_ = local;
}

}  // namespace qv
