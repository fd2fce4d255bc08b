#include "game/levels/course_pilot.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace qv::testing {
namespace {

constexpr float largestInput = CoursePilot::maximumInput;
// Input per m/s of difference between the wanted and the actual velocity:
// a person corrects firmly but not with a twitch.
constexpr float velocityGain = 0.3f;
// Faster than the ball ever rolls: the pilot holds full forward tilt.
constexpr float flatOut = 100;
// How fast the held tilt follows a lasting difference in speed, input per
// m/s per second, and the speed beyond which it does not try to learn.
constexpr float trimRate = 0.15f;
constexpr float fastestWanted = 8;
constexpr float stepLength = 1.0f / 60;
// The most the input changes from one frame to the next: full left to full
// right in about a fifth of a second, by the wrist or by the thumb.
constexpr float inputPerFrame = 2 * largestInput / 12;
// Rising or falling faster than this, m/s, the ball is off the road.
constexpr float airborneClimb = 0.6f;
// Later points whose speed the pilot already brakes for.
constexpr size_t pointsLookedAt = 4;
// Points ahead whose objects the pilot already watches.
constexpr size_t pointsWatchedAhead = 3;
// A road that turns over lies level when its up axis is this close to the
// vertical (within about 3°), either face up.
constexpr float levelEnough = 0.9986f;
// Holding: the speed, m/s per metre off, at which the pilot goes back to
// where it stands, the fastest it does so, and how firmly it corrects.
constexpr float holdReturn = 1.5f;
constexpr float holdFastest = 0.8f;
constexpr float holdGain = 0.5f;

Vec2 Flat(const Vec3& v) { return {v.x, v.z}; }

Vec2 Direction(Vec2 v, Vec2 fallback) {
  const float length = glm::length(v);
  return length > 1e-5f ? v / length : fallback;
}

}  // namespace

CoursePilot::CoursePilot(Route route, Vec3 start) : route_(std::move(route)), start_(Flat(start)) {}

Vec2 CoursePilot::Point(size_t index) const {
  const RoutePoint& p = route_.points[std::min(index, route_.points.size() - 1)];
  return {p.x, p.z};
}

Vec2 CoursePilot::LegStart() const { return next_ == 0 ? start_ : Point(next_ - 1); }

std::string CoursePilot::Heading() const {
  if (Done()) return "done";
  const std::string heading = "#" + std::to_string(next_) + " " + route_.points[next_].name;
  if (!holding_) return heading;
  std::string objects;
  for (const Watch* watch : Watching()) objects += (objects.empty() ? "" : " or ") + watch->object;
  return heading + (route_.points[next_].ride ? " (riding " : " (waiting for ") + objects + ")";
}

std::vector<const Watch*> CoursePilot::Watching() const {
  std::vector<const Watch*> watching;
  if (Done()) return watching;
  const RoutePoint& point = route_.points[next_];
  if (point.waitFor) watching.push_back(&*point.waitFor);
  if (point.ride) watching.push_back(&*point.ride);
  for (const Branch& branch : point.either) watching.push_back(&branch.watch);
  return watching;
}

bool CoursePilot::Arrived(const Watch& watch, const SeenObject& seen) {
  if (watch.level) return std::abs(glm::normalize(seen.up).y) >= levelEnough;
  Vec3 off = seen.position - watch.place;
  if (!watch.checkHeight) off.y = 0;
  return glm::length(off) <= watch.within;
}

std::vector<const Watch*> CoursePilot::Upcoming() const {
  std::vector<const Watch*> upcoming;
  for (size_t k = next_; k < route_.points.size() && k <= next_ + pointsWatchedAhead; ++k) {
    const RoutePoint& point = route_.points[k];
    if (point.waitFor) upcoming.push_back(&*point.waitFor);
    if (point.ride) upcoming.push_back(&*point.ride);
    for (const Branch& branch : point.either) upcoming.push_back(&branch.watch);
  }
  return upcoming;
}

std::string CoursePilot::Key(const Watch& watch) {
  if (watch.key.empty()) {
    std::ostringstream key;
    key << watch.object << "@" << watch.place.x << "," << watch.place.y << "," << watch.place.z
        << (watch.level ? "L" : "");
    watch.key = key.str();
  }
  return watch.key;
}

bool CoursePilot::Sees(const PilotView& view) const {
  const std::vector<const Watch*> upcoming = Upcoming();
  if (view.watched.size() != upcoming.size()) return false;
  for (size_t i = 0; i < upcoming.size(); ++i) {
    if (view.watched[i].object != upcoming[i]->object) return false;
  }
  return true;
}

const SeenObject* CoursePilot::Seen(const PilotView& view, const Watch& watch) const {
  if (!Sees(view)) return nullptr;
  const std::vector<const Watch*> upcoming = Upcoming();
  for (size_t i = 0; i < upcoming.size(); ++i) {
    if (upcoming[i] == &watch) return &view.watched[i];
  }
  return nullptr;
}

void CoursePilot::Look(const PilotView& view) {
  if (!Sees(view)) return;
  const std::vector<const Watch*> upcoming = Upcoming();
  for (size_t i = 0; i < upcoming.size(); ++i) {
    Sighting& sighting = sightings_[Key(*upcoming[i])];
    if (!Arrived(*upcoming[i], view.watched[i])) {
      sighting.sawAway = true;
      sighting.arrivedAt = -1;
    } else if (sighting.sawAway && sighting.arrivedAt < 0) {
      sighting.arrivedAt = clock_;
    }
  }
}

int CoursePilot::Ready(const PilotView& view) {
  const std::vector<const Watch*> watching = Watching();
  for (size_t i = 0; i < watching.size(); ++i) {
    const Watch& watch = *watching[i];
    const SeenObject* seen = Seen(view, watch);
    if (!seen || !Arrived(watch, *seen)) continue;
    // A platform already resting there when the ball comes may leave
    // before the ball is on it: unless the pilot saw it come a moment ago,
    // it lets it go and waits for its next arrival, as a careful player does.
    const Sighting& sighting = sightings_[Key(watch)];
    const bool fresh = sighting.arrivedAt >= 0 && clock_ - sighting.arrivedAt <= watch.fresh;
    if (!watch.arrival || fresh) return static_cast<int>(i);
  }
  return -1;
}

void CoursePilot::Pass(int chosen) {
  RoutePoint& point = route_.points[next_];
  std::vector<RoutePoint> then;
  if (chosen >= 0 && static_cast<size_t>(chosen) < point.either.size()) then = point.either[chosen].then;
  // After a hold the pilot sets off afresh; between points it keeps the
  // tilt it holds for its speed.
  if (holding_) trim_ = 0;
  holding_ = false;
  for (const Watch* watch : Watching()) sightings_.erase(Key(*watch));
  ++next_;
  route_.points.insert(route_.points.begin() + static_cast<std::ptrdiff_t>(next_), then.begin(), then.end());
}

Vec3 CoursePilot::DeviceReading(Vec2 tilt) {
  // Flat and screen up reads (0, 0, -1); tilting moves gravity into the
  // screen's plane, which the tilt reader measures against that pose.
  const float flat = std::sqrt(std::max(0.0f, 1 - tilt.x * tilt.x - tilt.y * tilt.y));
  return {tilt.x, tilt.y, -flat};
}

void CoursePilot::Advance(const PilotView& view) {
  const Vec2 ball = Flat(view.ballPosition);
  // A point counts as reached once the ball is past the line through it at
  // right angles to the leg that leads there.
  while (!Done()) {
    Look(view);
    const bool watches = !Watching().empty();
    const int ready = watches ? Ready(view) : -1;
    if (holding_) {
      if (ready < 0) return;
      Pass(ready);
      continue;
    }
    const Vec2 from = LegStart();
    const Vec2 to = Point(next_);
    const Vec2 leg = to - from;
    const float length2 = glm::dot(leg, leg);
    if (length2 > 1e-6f && glm::dot(ball - from, leg) < length2) return;
    if (watches) {
      // Held from the next frame, when the view shows this point's objects.
      const SeenObject* seen = Seen(view, *Watching().front());
      if (!seen) return;
      holding_ = true;
      // A rider stands where the route boards the object, in the object's
      // own frame (its middle, where a star on its way lies), not wherever
      // the ball came to a stop.
      standing_ = (route_.points[next_].ride ? to : ball) - Flat(seen->position);
      continue;
    }
    Pass(-1);
  }
}

Vec2 CoursePilot::AimPoint(Vec2 ball) const {
  // The aim stays on the leg and stops at its end: a point is often a star
  // at a corner, and cutting the corner would miss it.
  const Vec2 from = LegStart();
  const Vec2 to = Point(next_);
  const Vec2 along = Direction(to - from, {0, 1});
  const float length = glm::length(to - from);
  const float travelled = std::clamp(glm::dot(ball - from, along), 0.0f, length);
  return from + along * std::min(length, travelled + lookAhead);
}

float CoursePilot::WantedSpeed(Vec2 ball) const {
  const RoutePoint& target = route_.points[next_];
  if (target.fullRun) return flatOut;
  float wanted = target.speed;
  float distance = glm::length(Point(next_) - ball);
  for (size_t i = next_ + 1; i < route_.points.size() && i <= next_ + pointsLookedAt; ++i) {
    distance += glm::length(Point(i) - Point(i - 1));
    const float later = route_.points[i].speed;
    wanted = std::min(wanted, std::sqrt(later * later + 2 * braking * distance));
  }
  return wanted;
}

Vec2 CoursePilot::Steer(const PilotView& view) {
  const Vec2 ball = Flat(view.ballPosition);
  clock_ += stepLength;
  // The object of the next point, which a rider stands on.
  const std::vector<const Watch*> watching = Watching();
  const SeenObject* seen = watching.empty() ? nullptr : Seen(view, *watching.front());
  const std::string object = seen ? seen->object : "";
  const Vec2 watched = seen ? Flat(seen->position) : Vec2{0, 0};
  // What the eye judges: how the ball and the watched object move.
  const Vec2 ballMotion = seenBefore_ ? (ball - lastBall_) / stepLength : Flat(view.ballVelocity);
  const bool sameObject = seenBefore_ && !object.empty() && object == lastWatchedObject_;
  const Vec2 watchedMotion = sameObject ? (watched - lastWatched_) / stepLength : Vec2{0, 0};
  seenBefore_ = true;
  lastBall_ = ball;
  lastWatched_ = watched;
  lastWatchedObject_ = object;
  Advance(view);
  if (Done()) {
    input_ = {0, 0};
    return input_;
  }
  // In the air a player holds the phone (or the thumb) as it was at take-off.
  if (std::abs(view.ballVelocity.y) > airborneClimb) return input_;
  if (holding_) {
    // Waiting, the ball stays at the point; riding, it stays where it stood
    // on the object, whatever the object does.
    const bool riding = route_.points[next_].ride.has_value();
    Vec2 velocity = view.steerVelocity ? Flat(*view.steerVelocity) : ballMotion;
    Vec2 ahead = view.steerPosition ? Flat(*view.steerPosition) : ball;
    if (riding && view.steerVelocity) {
      // The foreseen ball rolls on from the body's velocity, which on a
      // deck is its rolling there; the eye sees it carried as well, and
      // judges where the deck will be by the time a key takes effect.
      const Vec2 carried = ballMotion - Flat(view.ballVelocity);
      velocity += carried;
      ahead += carried * view.lead;
    }
    const Vec2 anchor = riding ? watched + watchedMotion * view.lead + standing_ : Point(next_);
    const Vec2 motion = velocity - (riding ? watchedMotion : Vec2{0, 0});
    Vec2 back = (anchor - ahead) * holdReturn;
    if (glm::length(back) > holdFastest) back = glm::normalize(back) * holdFastest;
    return Input((back - motion) * holdGain, view);
  }
  const Vec2 ahead = view.steerPosition ? Flat(*view.steerPosition) : ball;
  const float speed = WantedSpeed(ahead);
  const Vec2 direction = Direction(AimPoint(ahead) - ahead, {0, 1});
  const Vec2 velocity = Flat(view.steerVelocity.value_or(view.ballVelocity));
  // A held tilt settles at a speed of its own, so the player learns how far
  // to tilt for the speed they want and corrects around that.
  const float along = glm::dot(velocity, direction);
  trim_ = std::clamp(trim_ + trimRate * (std::min(speed, fastestWanted) - along) * stepLength, 0.0f,
                     largestInput);
  return Input(direction * trim_ + (direction * speed - velocity) * velocityGain, view);
}

Vec2 CoursePilot::Input(Vec2 push, const PilotView& view) {
  // Full tilt is a direction, not a twitch of each axis to its stop.
  if (glm::length(push) > largestInput) push = glm::normalize(push) * largestInput;
  // The ball is pushed relative to the camera's heading, so the pilot splits
  // the push it wants along the view, as a player does by eye.
  const Vec2 forward = Direction(Flat(view.cameraForward), {0, 1});
  const Vec2 right = Direction(Flat(view.cameraRight), {1, 0});
  const Vec2 wanted = glm::clamp(Vec2{glm::dot(push, right), glm::dot(push, forward)}, Vec2{-largestInput},
                                 Vec2{largestInput});
  // Hands turn a phone smoothly, and a thumb slides: from one stop to the
  // other takes a moment.
  input_ += glm::clamp(wanted - input_, Vec2{-inputPerFrame}, Vec2{inputPerFrame});
  return input_;
}

}  // namespace qv::testing
