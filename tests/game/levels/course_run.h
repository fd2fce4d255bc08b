#pragma once
// Plays one of the game's courses through its own level scene, as a player
// does: opens the level as the level selection does, confirms the control
// choice, taps the start screen and lets the course pilot steer by tilt or by
// the joystick until the finish line takes the ball, then watches the throw
// and the finish panel. It records what a level designer wants to know of
// the run: time, stars, the seconds spent holding still for a mechanism and
// every jump. The test of the courses and the course report share it.

#include <array>
#include <functional>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/virtual_tilt.h"
#include "game/levels/course_pilot.h"

namespace qv {
class Console;
class Engine;
class Gameplay;
class InputSystem;
}  // namespace qv

namespace qv::testing {

// Keys: tilt as the desktop's keys give it, each arrow on or off (Shift for
// the full angle), pressed a reaction time after the pilot sees the need.
enum class Steering { Tilt, Joystick, Keys };

// A level played one way.
struct CourseCase {
  std::string name;
  int level = 1;
  int ballSpeed = 2;   // the settings' ball speed, 1 (slowest) … 4
  float caution = 1;   // the route's speeds are taken at this share; runs stay runs
  Steering steering = Steering::Tilt;
};

inline void PrintTo(const CourseCase& course, std::ostream* out) { *out << course.name; }

// The three ways every course is played: as it is meant; the slowest ball
// steered gingerly; the fastest ball, hurried, so that no landing overshoots.
CourseCase NormalRun(int level, Steering steering = Steering::Tilt);
CourseCase CautiousRun(int level, Steering steering = Steering::Tilt);
CourseCase BriskRun(int level, Steering steering = Steering::Tilt);
CourseCase KeyboardRun(int level);

// A stretch in the air of more than half a second.
struct Airborne {
  int takeoffFrame = 0;  // frames after the tap
  double seconds = 0;    // in the air
  Vec3 from{0, 0, 0};
  Vec3 to{0, 0, 0};
  // Whether the landing lay inside the camera's view, unhidden by the course,
  // a moment before the take-off.
  bool landingSeen = false;
};

struct CourseOutcome {
  // Why the run went wrong (no finish, a fall, a restart); empty when the
  // finish line took the ball.
  std::string failure;
  std::string atFinish;  // where the pilot and the ball were at the line
  std::string missed;    // the stars left on the course, with where they are
  int stars = 0;
  int starsTotal = 0;
  int checkpoints = 0;
  int timerSeconds = 0;  // the level timer at the finish
  double played = 0;     // seconds from the tap to the finish line
  double waiting = 0;    // holding still at a point for a mechanism to come
  double riding = 0;     // standing still on something that carries the ball
  double routeLength = 0;  // metres along the route's points
  std::vector<Airborne> jumps;
  std::vector<std::string> mechanisms;
  float nearestToBasket = 1e9f;
  bool finishPanelShown = false;
  bool threeMarksShown = false;
  int resumeState = 0;
  int progress = 0;  // the level progress saved after the finish
  int falls = 0;
  int checkpointRestores = 0;
};

// Installs on `engine` what the game's scenes need to run headless: input,
// the interface, physics, an in-memory store and silent sound; and the
// game's scenes, of which none is built yet.
void InstallGameSystems(Engine& engine);

class CourseRun {
 public:
  // How long the pilot looks back for the view before a jump.
  static constexpr int framesBeforeJump = 20;

  // Installs on `engine` what a level scene needs (input, interface,
  // physics, an in-memory store, silent sound) and the game's scenes.
  explicit CourseRun(Engine& engine);
  ~CourseRun();

  // Called after every frame of the run, with the frames since the tap (0 at
  // the tap itself).
  std::function<void(int frame)> afterFrame;
  // Called after every frame of the intro, with the seconds since the load.
  std::function<void(double sinceLoad)> duringIntro;

  // Plays the case through; never throws for a course that goes wrong.
  CourseOutcome Play(const CourseCase& course);
  // Seconds from the level's load to the tap, once the run is live: the
  // mechanisms started at the load.
  double tapSeconds() const { return tapSeconds_; }
  // The point the pilot heads for now, while a case plays.
  std::string Heading() const { return pilot_ ? pilot_->Heading() : ""; }
  // Where the objects the pilot watches are now, for a designer's trace.
  std::string WatchedPlaces() const;

 private:
  bool OpenLevel(const CourseCase& course, std::string& failure);
  bool Tap(const std::string& control);
  bool Shown(const std::string& name) const;
  PilotView View(const CoursePilot* pilot) const;
  std::string Where(const CoursePilot& pilot, double since) const;
  std::string StarsLeft() const;
  void Steer(Steering steering, Vec2 input);
  void PressKeys(Vec2 input);
  void Foresee(PilotView& view);
  void ApplyKeys(const SteeringKeys& keys);
  void LetGo(Steering steering);
  void Frame();

  Engine& engine_;
  InputSystem* input_ = nullptr;
  std::ostringstream consoleOut_;
  std::ostringstream consoleErr_;
  std::unique_ptr<Console> console_;
  std::string refusal_;  // why the last tap was not made
  bool fingerDown_ = false;
  // Keys: the keys wanted each frame, applied a reaction time later, and
  // those held now.
  std::vector<SteeringKeys> keysWanted_;
  SteeringKeys keysHeld_;
  VirtualTilt keyTilt_;  // the tilt the held keys give, as the pilot feels it
  Vec2 fingerAt_{0, 0};
  // The camera a moment back, for the view before a jump.
  struct CameraPose {
    Vec3 position{0, 0, 0};
    Vec3 forward{0, 0, 1};
    Vec3 right{1, 0, 0};
    Vec3 up{0, 1, 0};
    float fieldOfView = 60;
  };
  std::vector<CameraPose> poses_;
  const CoursePilot* pilot_ = nullptr;
  double tapSeconds_ = 0;
  bool LandingSeen(const Airborne& jump, const CameraPose& pose) const;
};

}  // namespace qv::testing
