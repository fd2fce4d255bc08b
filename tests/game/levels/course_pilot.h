#pragma once
// A test pilot that plays a course the way a person would: each frame it
// looks at the ball and the camera and picks the steering input that rolls
// the ball along a route of points on the course, then holds the phone at
// that tilt or puts the thumb on the joystick where it gives that input. It
// never touches the ball or the physics; its only output is the
// accelerometer reading or the joystick finger.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "game/control/controller.h"

namespace qv::testing {

// A moving scene object the pilot keeps an eye on, and the place it waits
// for that object to reach.
struct Watch {
  std::string object;
  Vec3 place{0, 0, 0};
  bool checkHeight = false;  // compare y too, for lifts
  float within = 0.3f;       // metres
  // Only an arrival counts: the object must be seen away from its place and
  // then come (for platforms that come and go; bollards that sink and stay
  // down need no arrival). An arrival seen on the way to the point counts if
  // it is no older than `fresh` seconds when the ball gets there: a player
  // who sees a platform dock as they come rolls straight on.
  bool arrival = false;
  float fresh = 1.0f;
  // Instead of a place: the object lies level, either face up (a road that
  // turns over and back).
  bool level = false;
  // The pilot's name for what it saw of this watch, made on first use: the
  // pilot asks for it several times a frame.
  mutable std::string key;
};

struct RoutePoint;

// One way on from a point where the pilot waits for whichever of several
// objects comes first (two ferries taking turns): the points that follow
// when `watch` is the one.
struct Branch {
  Watch watch;
  std::vector<RoutePoint> then;
};

// A point of a route in the level's own coordinates (the road's plane).
struct RoutePoint {
  std::string name;  // what the point is for, for failure messages
  float x = 0;
  float z = 0;
  float speed = 3;       // the speed, m/s, the pilot wants when it gets here
  bool fullRun = false;  // a gap, ramp or pad: straight at it with full tilt
  // Stop here until the object is at its place (with `arrival`: until it
  // arrives there, as a platform docking).
  std::optional<Watch> waitFor;
  // Stand still on the object, which carries the ball, until it arrives.
  std::optional<Watch> ride;
  // Stop here until one of these objects is at its place, then go on by the
  // points of that one.
  std::vector<Branch> either;
};

struct Route {
  std::vector<RoutePoint> points;
};

// An object the pilot watches, as it sees it this frame.
struct SeenObject {
  std::string object;
  Vec3 position{0, 0, 0};
  Vec3 up{0, 1, 0};
  bool found = false;  // the course has it, active
};

// What the pilot sees each frame.
struct PilotView {
  Vec3 ballPosition{0, 0, 0};
  Vec3 ballVelocity{0, 0, 0};
  Vec3 cameraForward{0, 0, 1};
  Vec3 cameraRight{1, 0, 0};
  // Where the ball will be, and how fast, when the input chosen now takes
  // effect; a player at keys with a reaction time steers for that, while the
  // points of the route are judged where the ball is. Unset: the ball now.
  std::optional<Vec3> steerPosition;
  std::optional<Vec3> steerVelocity;
  // How far ahead, seconds, those look: a rider judges where the deck will
  // be by then from how it moves now.
  float lead = 0;
  // The objects named by Upcoming(), in its order.
  std::vector<SeenObject> watched;
};

class CoursePilot {
 public:
  // The most tilt that still changes the ball's input: the controller clamps
  // tilt × 0.85 to 0.32 on each axis, about 22° from the pose held at the tap.
  static constexpr float maximumTilt = Controller::maximumInput / Controller::tiltFactor;
  // The most input there is, in either axis and along any direction.
  static constexpr float maximumInput = Controller::maximumInput;
  // How hard a person brakes ahead of a slower point, m/s².
  static constexpr float braking = 2.5f;
  // How far ahead along the route the pilot aims, metres.
  static constexpr float lookAhead = 1.4f;

  // `start` is where the ball begins; the route runs from there.
  CoursePilot(Route route, Vec3 start);

  // The ball's input (sideways, forward) the pilot wants this frame, as the
  // controller reads it: at most maximumInput long.
  Vec2 Steer(const PilotView& view);

  bool Done() const { return next_ >= route_.points.size(); }
  // The point the pilot is heading for ("done" once past the last one).
  std::string Heading() const;
  Vec2 lastInput() const { return input_; }
  // The objects the pilot keeps an eye on for the point it heads for (to
  // wait for or ride on): none, one, or the alternatives of a branch.
  std::vector<const Watch*> Watching() const;
  // Those of the next few points: a player watches a platform come while
  // still rolling towards the place where they would wait for it. The view
  // shows these.
  std::vector<const Watch*> Upcoming() const;
  // Holding still at a point until its object comes, or standing on an
  // object that carries the ball.
  bool Waiting() const { return holding_ && !Done() && !route_.points[next_].ride.has_value(); }
  bool Riding() const { return holding_ && !Done() && route_.points[next_].ride.has_value(); }

  // The reading of a device tilted by `tilt` (sideways, forward) from flat,
  // in units of gravity, for a device that lay flat, screen up, at the tap.
  static Vec3 DeviceReading(Vec2 tilt);
  // The reading of the device held so that the controller reads `input`.
  static Vec3 TiltFor(Vec2 input) { return DeviceReading(input / Controller::tiltFactor); }
  // The joystick's deflection, in its unit disc, that gives `input`.
  static Vec2 StickFor(Vec2 input) { return input * Controller::joystickDivisor; }

 private:
  Vec2 Point(size_t index) const;
  // Where the leg to the next point begins: the last point, or the start.
  Vec2 LegStart() const;
  // Moves on past every point the ball has reached, and past a held point
  // once its object is there.
  void Advance(const PilotView& view);
  // The point lookAhead metres down the current leg from the ball's place.
  Vec2 AimPoint(Vec2 ball) const;
  float WantedSpeed(Vec2 ball) const;
  static bool Arrived(const Watch& watch, const SeenObject& seen);
  // Follows the watched objects since the point became the next one, and
  // says which of them lets the pilot go on (-1: none yet).
  int Ready(const PilotView& view);
  // Moves on to the next point, taking the branch `chosen` of this one.
  void Pass(int chosen);
  // Turns a wanted push (in input units along the road's plane) into the
  // input seen from the camera's heading.
  Vec2 Input(Vec2 push, const PilotView& view);

  Route route_;
  Vec2 start_;
  size_t next_ = 0;
  Vec2 input_{0, 0};
  float trim_ = 0;  // the forward input the pilot holds for its speed
  // While holding: whether the ball has reached the held point, and, riding,
  // where it stands relative to the object.
  bool holding_ = false;
  Vec2 standing_{0, 0};
  // Per watched object and place: seen away from its place, and when it
  // last came there (negative: not since it was last away).
  struct Sighting {
    bool sawAway = false;
    double arrivedAt = -1;
  };
  std::map<std::string, Sighting> sightings_;
  double clock_ = 0;  // seconds since the pilot started
  static std::string Key(const Watch& watch);
  // Whether the view holds the objects of Upcoming() (it was made for the
  // points before when the pilot moved on within this frame).
  bool Sees(const PilotView& view) const;
  // Updates the sightings from the view.
  void Look(const PilotView& view);
  // The position the view shows of an object of the next point.
  const SeenObject* Seen(const PilotView& view, const Watch& watch) const;
  bool seenBefore_ = false;
  Vec2 lastBall_{0, 0};
  Vec2 lastWatched_{0, 0};
  std::string lastWatchedObject_;
};

}  // namespace qv::testing
