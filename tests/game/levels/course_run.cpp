#include "game/levels/course_run.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/audio/audio_output.h"
#include "engine/audio/audio_system.h"
#include "engine/console/console.h"
#include "engine/console/input_commands.h"
#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/input/screen.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/platform.h"
#include "engine/platform/pref_system.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "game/control/controller.h"
#include "game/control/joystick.h"
#include "game/control/jump.h"
#include "game/control/magnet.h"
#include "game/core/checkpoint.h"
#include "game/core/game_manager.h"
#include "game/core/gameplay.h"
#include "game/core/pref_keys.h"
#include "game/core/time_count.h"
#include "game/levels/course_routes.h"
#include "game/mechanisms/activation_ball_lvl30.h"
#include "game/mechanisms/activation_platform.h"
#include "game/mechanisms/barrel.h"
#include "game/mechanisms/black_button.h"
#include "game/mechanisms/fly_platform.h"
#include "game/mechanisms/fly_platform_lvl28.h"
#include "game/mechanisms/laser_platform.h"
#include "game/mechanisms/multistage_fly_platform.h"
#include "game/mechanisms/rolling_barrel.h"
#include "game/mechanisms/rotate_platform.h"
#include "game/mechanisms/script_enable_timer.h"
#include "game/mechanisms/security_camera.h"
#include "game/mechanisms/turnstile.h"
#include "game/mechanisms/upturned_road.h"
#include "game/mechanisms/white_button.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/persistent_managers.h"
#include "game/shell/sound_bank.h"

namespace qv::testing {
namespace {

constexpr double frameLength = 1.0 / 60.0;
// Longer than any course takes a careful player, waits for platforms
// included, in seconds of play.
constexpr double patience = 240;
// The intro and the springing start screen take a few seconds; a player
// taps as soon as the game lets them.
constexpr double startLimit = 8;
// Longer than the control-choice screen takes to close after its confirm.
constexpr double confirmPatience = 1;
// The throw, the fade and the star marks after the finish line.
constexpr double finishShowLimit = 8;
// Rising or falling slower than this, m/s, the ball is rolling on the road.
constexpr float rollingClimb = 0.1f;
// A jump worth looking at leaves the ground for longer than this.
constexpr double jumpSeconds = 0.5;
// A player's reaction: a key goes down or up this long after the ball shows
// the need.
constexpr int reactionFrames = 9;  // 150 ms
// How far, degrees, the tilt may stray from the one wanted before the
// pilot presses or lets go.
constexpr float keyHysteresis = 0.5f;
// How hard, m/s² per unit of the controller's input, the ball answers the
// tilt on a level road, as a player comes to feel it (the ball's own gain
// lies between 10 and 20 at the speeds of these courses).
constexpr float tiltAnswer = 15;
// Where the thumb goes down: well inside the joystick's touch zone, as a
// share of the screen from its bottom-left corner.
constexpr Vec2 thumbRest{0.12f, 0.22f};

template <typename T>
bool Has(const Engine& engine) {
  return !engine.FindObjectsOfType<T>().empty();
}

// What a course is made of beyond its road, in a level designer's words.
std::vector<std::string> MechanismsOf(const Engine& engine) {
  std::vector<std::string> found;
  auto note = [&found](bool present, const char* name) {
    if (present) found.emplace_back(name);
  };
  const auto buttons = engine.FindObjectsOfType<BlackButton>();
  const bool timed = std::any_of(buttons.begin(), buttons.end(), [](const BlackButton* b) { return b->timer; });
  note(Has<FlyPlatform>(engine), "platform");
  note(Has<MultistageFlyPlatform>(engine), "multistage");
  note(Has<FlyPlatformLvl28>(engine), "lift28");
  note(Has<RotatePlatform>(engine), "rocking");
  note(Has<WhiteButton>(engine), "white button");
  note(std::any_of(buttons.begin(), buttons.end(), [](const BlackButton* b) { return !b->timer; }), "bollards");
  note(timed, "timed bollards");
  note(Has<LaserPlatform>(engine), "laser");
  note(Has<Barrel>(engine), "barrel");
  note(Has<RollingBarrel>(engine), "rolling barrel");
  note(Has<ActivationPlatform>(engine), "activation");
  note(Has<ActivationBallLvl30>(engine), "guide plate");
  note(Has<Turnstile>(engine), "turnstile");
  note(Has<UpturnedRoad>(engine), "flipping road");
  note(Has<ScriptEnableTimer>(engine), "delayed switch");
  note(Has<Jump>(engine), "jump pad");
  note(Has<Magnet>(engine), "magnet");
  note(!engine.FindAllWithTag("Fan").empty(), "fan");
  note(Has<SecurityCamera>(engine), "camera");
  return found;
}

}  // namespace

CourseCase NormalRun(int level, Steering steering) {
  const std::string control = steering == Steering::Joystick ? "Joystick" : "";
  return {"Level" + std::to_string(level) + control, level, 2, 1, steering};
}

CourseCase CautiousRun(int level, Steering steering) {
  CourseCase course = NormalRun(level, steering);
  course.name += "Cautious";
  course.ballSpeed = 1;
  course.caution = 0.6f;
  return course;
}

CourseCase KeyboardRun(int level) {
  CourseCase course = NormalRun(level, Steering::Keys);
  course.name += "Keys";
  return course;
}

CourseCase BriskRun(int level, Steering steering) {
  CourseCase course = NormalRun(level, steering);
  course.name += "Brisk";
  course.ballSpeed = 4;
  course.caution = 1.4f;
  return course;
}

void InstallGameSystems(Engine& engine) {
  engine.AddSystem<InputSystem>(engine);
  engine.AddSystem<EventSystem>(engine);
  engine.AddSystem<PhysicsWorld>();
  engine.AddSystem<PrefSystem>();
  engine.AddSystem<PlatformSystem>(std::filesystem::temp_directory_path(), "course");
  AudioSystem& audio = InstallAudio(engine, AudioOutput::Silent);
  // Short stand-ins for the bank's clips: synthesising it is slow.
  for (const SoundBankEntry& entry : SoundBankContents()) audio.RegisterClip(AudioClip(std::string(entry.name), 0.05));
  engine.SetSceneCatalog(MakeGameScenes({}));
}

CourseRun::CourseRun(Engine& engine) : engine_(engine) {
  InstallGameSystems(engine_);
  input_ = engine_.GetSystem<InputSystem>();
  console_ = std::make_unique<Console>(engine_, consoleOut_, consoleErr_);
  RegisterInputCommands(*console_);
  BuildPersistentManagers(engine_);
  engine_.Frame(frameLength);
}

CourseRun::~CourseRun() = default;

void CourseRun::Frame() { engine_.Frame(frameLength); }

bool CourseRun::Shown(const std::string& name) const {
  for (GameObject* object : engine_.LiveObjects()) {
    if (object->name() == name) return object->activeInHierarchy();
  }
  return false;
}

bool CourseRun::Tap(const std::string& control) {
  try {
    console_->Execute("tap " + control);
  } catch (const ConsoleError& error) {
    refusal_ = error.what();
    return false;
  }
  return true;
}

bool CourseRun::OpenLevel(const CourseCase& course, std::string& failure) {
  GameManager& game = *GameManager::Instance();
  game.SetBallSpeed(course.ballSpeed);
  // A player who steers with the joystick chose it once; on level 1, which
  // offers the choice every time, they choose it there.
  const bool joystick = course.steering == Steering::Joystick;
  game.SetControl(joystick && course.level != 1 ? Controller::joystickControl : Controller::tiltControl);
  game.currentLevel = course.level;
  if (!engine_.LoadSceneNow("Level_" + std::to_string(course.level))) {
    failure = engine_.lastSceneError();
    return false;
  }
  const double loaded = engine_.time().realtime;
  const double end = loaded + startLimit;
  bool chose = false;
  double confirmed = -1;  // when the choice was confirmed
  while (!Shown("startScreen") || !Tap("TapToStart")) {
    if (engine_.time().realtime > end) {
      failure = "the start screen never took the tap: " + refusal_;
      return false;
    }
    // The choice is confirmed once, and again only if the screen has not
    // begun to close a moment later (the buttons wake up after a while).
    if (Shown("controlScreen") && (confirmed < 0 || engine_.time().realtime - confirmed > confirmPatience)) {
      if (joystick && !chose) chose = Tap("controlJoystickBtn") && game.Control() == Controller::joystickControl;
      if ((!joystick || chose) && Tap("TapSkipControl")) confirmed = engine_.time().realtime;
    }
    Frame();
    if (duringIntro) duringIntro(engine_.time().realtime - loaded);
  }
  if (!Gameplay::Instance() || !Gameplay::Instance()->playGame) {
    failure = "the tap did not start the run";
    return false;
  }
  tapSeconds_ = engine_.time().realtime - loaded;
  const int control = joystick ? Controller::joystickControl : Controller::tiltControl;
  if (!Controller::Instance() || Controller::Instance()->control != control) {
    failure = "the run started with the other control";
    return false;
  }
  return true;
}

PilotView CourseRun::View(const CoursePilot* pilot) const {
  PilotView view;
  if (pilot) {
    for (const Watch* watch : pilot->Upcoming()) {
      SeenObject seen;
      seen.object = watch->object;
      if (GameObject* watched = engine_.Find(watch->object)) {
        seen.position = watched->transform().position();
        seen.up = watched->transform().up();
        seen.found = true;
      }
      view.watched.push_back(seen);
    }
  }
  GameObject& ball = *engine_.Find("playerBall");
  view.ballPosition = ball.transform().position();
  view.ballVelocity = ball.GetComponent<Rigidbody>()->velocity;
  const Transform& camera = engine_.FindWithTag("MainCamera")->transform();
  view.cameraForward = camera.forward();
  view.cameraRight = camera.right();
  return view;
}

std::string CourseRun::Where(const CoursePilot& pilot, double since) const {
  const PilotView view = View(nullptr);
  std::ostringstream where;
  const Gameplay* gameplay = Gameplay::Instance();
  where << "heading for " << pilot.Heading() << " after " << engine_.time().realtime - since << " s; ball at ("
        << view.ballPosition.x << ", " << view.ballPosition.y << ", " << view.ballPosition.z << ") moving ("
        << view.ballVelocity.x << ", " << view.ballVelocity.y << ", " << view.ballVelocity.z << "); input ("
        << pilot.lastInput().x << ", " << pilot.lastInput().y << ")";
  if (gameplay) where << "; stars " << gameplay->StarsCollect() << "/" << gameplay->starsTotal;
  return where.str();
}

std::string CourseRun::WatchedPlaces() const {
  std::ostringstream places;
  if (!pilot_) return "";
  for (const Watch* watch : pilot_->Upcoming()) {
    if (const GameObject* object = engine_.Find(watch->object)) {
      const Vec3 at = object->transform().position();
      places << " [" << watch->object << " " << at.x << " " << at.y << " " << at.z << "]";
    }
  }
  return places.str();
}

std::string CourseRun::StarsLeft() const {
  std::ostringstream left;
  for (GameObject* star : engine_.FindAllWithTag("Star")) {
    const Vec3 at = star->transform().position();
    left << " " << star->name() << " (" << at.x << ", " << at.y << ", " << at.z << ")";
  }
  return left.str();
}

namespace {

// -1, 0 or 1: the arrow the pilot holds on one axis so that the tilt, which
// will be `predicted` when the key goes down, moves towards `wanted`. A key
// only leans the device to its angle or lets it back to flat, so a tilt in
// between is held by pressing and letting go in turn.
int KeyFor(float wanted, float predicted, int held) {
  if (wanted > predicted + keyHysteresis) return wanted > 0 ? 1 : 0;
  if (wanted < predicted - keyHysteresis) return wanted < 0 ? -1 : 0;
  if (std::abs(wanted) < keyHysteresis) return 0;
  return held;
}

// The device angle, degrees, at which the controller reads `input`.
float AngleFor(float input) {
  const float reading = std::clamp(input / Controller::tiltFactor, -1.0f, 1.0f);
  return std::clamp(std::asin(reading) / Deg2Rad, -VirtualTilt::fullDegrees, VirtualTilt::fullDegrees);
}

SteeringKeys KeysOf(int sideways, int forward, bool full) {
  return {.left = sideways < 0, .right = sideways > 0, .forward = forward > 0, .backward = forward < 0, .full = full};
}

// The controller's input for the device held at `tilt`, as the game reads
// it (sideways, forward).
Vec2 InputOf(const VirtualTilt& tilt) {
  const Vec3 reading = tilt.Acceleration();
  return glm::clamp(Vec2{reading.x, reading.y} * Controller::tiltFactor, Vec2{-Controller::maximumInput},
                    Vec2{Controller::maximumInput});
}

Vec2 OnGround(Vec2 input, const PilotView& view) {
  const Vec2 forward = glm::normalize(Vec2{view.cameraForward.x, view.cameraForward.z});
  const Vec2 right = glm::normalize(Vec2{view.cameraRight.x, view.cameraRight.z});
  return forward * input.y + right * input.x;
}

}  // namespace

void CourseRun::Foresee(PilotView& view) {
  // The keys already on their way decide the tilt until a key pressed now
  // would take effect; the pilot rolls the ball on under that tilt.
  VirtualTilt tilt = keyTilt_;
  Vec2 p{view.ballPosition.x, view.ballPosition.z};
  Vec2 v{view.ballVelocity.x, view.ballVelocity.z};
  for (const SteeringKeys& queued : keysWanted_) {
    tilt.Update(queued, {0, 0}, static_cast<float>(frameLength));
    v += OnGround(InputOf(tilt), view) * (tiltAnswer * static_cast<float>(frameLength));
    p += v * static_cast<float>(frameLength);
  }
  view.steerPosition = Vec3{p.x, view.ballPosition.y, p.y};
  view.steerVelocity = Vec3{v.x, view.ballVelocity.y, v.y};
  view.lead = static_cast<float>(keysWanted_.size() * frameLength);
}

void CourseRun::PressKeys(Vec2 input) {
  // The pilot knows what it has pressed and how the keys lean the device:
  // it judges the tilt there will be when this decision takes effect.
  VirtualTilt predicted = keyTilt_;
  for (const SteeringKeys& queued : keysWanted_) predicted.Update(queued, {0, 0}, static_cast<float>(frameLength));
  const Vec2 wanted{AngleFor(input.x), AngleFor(input.y)};
  const bool full = std::max(std::abs(wanted.x), std::abs(wanted.y)) > VirtualTilt::moderateDegrees + keyHysteresis;
  const SteeringKeys& last = keysWanted_.empty() ? keysHeld_ : keysWanted_.back();
  const int sideways = KeyFor(wanted.x, predicted.roll(), last.right - last.left);
  const int forward = KeyFor(wanted.y, predicted.pitch(), last.forward - last.backward);
  keysWanted_.push_back(KeysOf(sideways, forward, full));
  if (keysWanted_.size() <= reactionFrames) return;
  ApplyKeys(keysWanted_.front());
  keysWanted_.erase(keysWanted_.begin());
}

void CourseRun::ApplyKeys(const SteeringKeys& keys) {
  const std::array<std::pair<bool, bool>, 5> changes{{{keysHeld_.right, keys.right},
                                                      {keysHeld_.left, keys.left},
                                                      {keysHeld_.forward, keys.forward},
                                                      {keysHeld_.backward, keys.backward},
                                                      {keysHeld_.full, keys.full}}};
  constexpr std::array<Key, 5> names{Key::Right, Key::Left, Key::Up, Key::Down, Key::Shift};
  for (std::size_t k = 0; k < names.size(); ++k) {
    if (changes[k].first == changes[k].second) continue;
    if (changes[k].second) {
      input_->scripted().KeyDown(names[k]);
    } else {
      input_->scripted().KeyUp(names[k]);
    }
  }
  keysHeld_ = keys;
  keyTilt_.Update(keys, {0, 0}, static_cast<float>(frameLength));
}

void CourseRun::Steer(Steering steering, Vec2 input) {
  if (steering == Steering::Keys) {
    PressKeys(input);
    return;
  }
  if (steering == Steering::Tilt) {
    input_->scripted().Tilt(CoursePilot::TiltFor(input));
    return;
  }
  // The thumb goes down in the joystick's corner and slides from there as
  // far as the deflection it wants. A touch the joystick did not take (the
  // interface was still laying itself out) is lifted and made again.
  const Joystick* joystick = engine_.Find("joystick")->GetComponent<Joystick>();
  if (fingerDown_ && joystick->joystickCenter != fingerAt_) {
    input_->scripted().TouchUp(0, fingerAt_);
    fingerDown_ = false;
    return;
  }
  if (!fingerDown_) {
    fingerAt_ = Screen::size() * thumbRest;
    input_->scripted().TouchDown(0, fingerAt_);
    fingerDown_ = true;
    return;
  }
  const float radius = joystick->background->sizeDelta().x / 2;
  const float unitsToPixels = joystick->screenWidth > 0 ? joystick->screenWidth / Joystick::canvasWidth : 1;
  input_->scripted().TouchMove(0, fingerAt_ + CoursePilot::StickFor(input) * radius * unitsToPixels);
}

void CourseRun::LetGo(Steering steering) {
  if (steering == Steering::Keys) {
    ApplyKeys({});
    keysWanted_.clear();
  }
  if (steering == Steering::Tilt) {
    input_->scripted().Tilt(CoursePilot::DeviceReading({0, 0}));
  } else if (fingerDown_) {
    input_->scripted().TouchUp(0, fingerAt_);
  }
  fingerDown_ = false;
}

bool CourseRun::LandingSeen(const Airborne& jump, const CameraPose& pose) const {
  // The road where the ball came down, a hair above its surface: seen from
  // above, not edge-on from below a terrace.
  const Vec3 landing = jump.to - Vec3{0, BallFeel::radius - 0.05f, 0};
  if (pose.position.y < landing.y + 0.1f) return false;
  const Vec3 offset = landing - pose.position;
  const float along = glm::dot(offset, pose.forward);
  if (along <= 0) return false;
  const float vertical = std::tan(glm::radians(pose.fieldOfView) / 2);
  const float horizontal = vertical * Screen::size().x / Screen::size().y;
  if (std::abs(glm::dot(offset, pose.up) / along) > vertical) return false;
  if (std::abs(glm::dot(offset, pose.right) / along) > horizontal) return false;
  // Nothing solid of the course between the eye and the landing.
  const float distance = glm::length(offset);
  RaycastHit hit;
  const PhysicsWorld* physics = engine_.GetSystem<PhysicsWorld>();
  const Rigidbody* ball = engine_.Find("playerBall")->GetComponent<Rigidbody>();
  return !physics->Raycast(pose.position, offset / distance, distance - 0.1f, hit, ball);
}

CourseOutcome CourseRun::Play(const CourseCase& course) {
  CourseOutcome outcome;
  fingerDown_ = false;
  keysWanted_.clear();
  keysHeld_ = {};
  keyTilt_.Reset();
  poses_.clear();
  if (!OpenLevel(course, outcome.failure)) return outcome;
  Gameplay* gameplay = Gameplay::Instance();
  const float dropHeight = gameplay->dropHeight;
  const double tapped = engine_.time().realtime;
  const std::filesystem::path routeFile = RouteFile(course.level);
  if (!std::filesystem::exists(routeFile)) {
    outcome.failure = "no route for level " + std::to_string(course.level);
    return outcome;
  }
  Route route = LoadRoute(routeFile);
  GameObject& ball = *engine_.Find("playerBall");
  Vec2 last{ball.transform().position().x, ball.transform().position().z};
  for (const RoutePoint& point : route.points) {
    outcome.routeLength += glm::distance(last, Vec2{point.x, point.z});
    last = {point.x, point.z};
  }
  for (RoutePoint& point : route.points) point.speed *= course.caution;
  outcome.checkpoints = static_cast<int>(engine_.FindObjectsOfType<Checkpoint>().size());
  outcome.mechanisms = MechanismsOf(engine_);
  CoursePilot pilot(std::move(route), ball.transform().position());
  pilot_ = &pilot;
  const Controller* controller = Controller::Instance();
  const float crashesBefore = pref::crashes.Get();

  // The run: the pilot steers until the finish line takes the ball.
  Vec3 lastOnRoad = ball.transform().position();
  int frame = 0;
  int airborneFrames = 0;
  Airborne jump;
  CameraPose takeoffView;
  while (gameplay->playGame) {
    if (engine_.time().realtime - tapped > patience) {
      outcome.failure = "never reached the finish; " + Where(pilot, tapped);
      break;
    }
    PilotView view = View(&pilot);
    // At the keys a player steers for where the ball will be by the time
    // the key is down and the tilt has come.
    if (course.steering == Steering::Keys) Foresee(view);
    const auto lacking = std::find_if(view.watched.begin(), view.watched.end(),
                                      [](const SeenObject& seen) { return !seen.found; });
    if (lacking != view.watched.end()) {
      outcome.failure = "the route watches " + lacking->object + ", which the course lacks";
      break;
    }
    Steer(course.steering, pilot.Steer(view));
    if (pilot.Waiting()) outcome.waiting += frameLength;
    if (pilot.Riding()) outcome.riding += frameLength;
    const GameObject& cameraObject = *engine_.FindWithTag("MainCamera");
    const Transform& camera = cameraObject.transform();
    poses_.push_back({camera.position(), camera.forward(), camera.right(), camera.up(),
                      cameraObject.GetComponent<Camera>()->fieldOfView});
    if (poses_.size() > framesBeforeJump + 1) poses_.erase(poses_.begin());
    Frame();
    ++frame;
    if (afterFrame) afterFrame(frame);
    if (Gameplay::Instance() != gameplay || engine_.Find("playerBall") != &ball) {
      outcome.failure = "the level restarted; " + (engine_.Find("playerBall") ? Where(pilot, tapped) : "");
      pilot_ = nullptr;
      return outcome;
    }
    const Vec3 at = ball.transform().position();
    if (std::abs(ball.GetComponent<Rigidbody>()->velocity.y) < rollingClimb) lastOnRoad = at;
    if (at.y < dropHeight) {
      std::ostringstream fell;
      fell << "the ball fell after leaving the road at (" << lastOnRoad.x << ", " << lastOnRoad.y << ", "
           << lastOnRoad.z << "); " << Where(pilot, tapped);
      outcome.failure = fell.str();
      break;
    }
    // Time in the air, from the first frame off the ground to the landing.
    if (controller->inFlight) {
      if (airborneFrames++ == 0) {
        jump = Airborne{};
        jump.takeoffFrame = frame;
        jump.from = at;
        takeoffView = poses_.front();
      }
    } else if (airborneFrames > 0) {
      jump.seconds = airborneFrames * frameLength;
      jump.to = at;
      if (jump.seconds > jumpSeconds) {
        jump.landingSeen = LandingSeen(jump, takeoffView);
        outcome.jumps.push_back(jump);
      }
      airborneFrames = 0;
    }
  }
  pilot_ = nullptr;
  // The run can also end without the finish line: a fan ends it at once.
  if (outcome.failure.empty() && pref::crashes.Get() > crashesBefore) {
    outcome.failure = "the ball crashed into a fan; " + Where(pilot, tapped);
  }
  outcome.played = engine_.time().realtime - tapped;
  outcome.atFinish = Where(pilot, tapped);
  outcome.missed = StarsLeft();
  outcome.stars = gameplay->StarsCollect();
  outcome.starsTotal = gameplay->starsTotal;
  outcome.timerSeconds = engine_.Find("Gameplay")->GetComponent<TimeCount>()->seconds;
  LetGo(course.steering);
  if (!outcome.failure.empty()) return outcome;

  // The throw and the panel, with the device put down.
  if (gameplay->_waypoints.size() == 4) {
    const Vec3 basket = gameplay->_waypoints[3];
    outcome.nearestToBasket = glm::distance(ball.transform().position(), basket);
    const double finished = engine_.time().realtime;
    while (engine_.time().realtime - finished < finishShowLimit && !Shown("finishBall3")) {
      Frame();
      if (Gameplay::Instance() != gameplay) {
        outcome.failure = "the level was left during the finish";
        return outcome;
      }
      outcome.nearestToBasket = std::min(outcome.nearestToBasket, glm::distance(ball.transform().position(), basket));
    }
  }
  outcome.finishPanelShown = Shown("finish");
  outcome.threeMarksShown = Shown("finishBall3");
  outcome.resumeState = gameplay->resumeState;
  outcome.progress = Prefs::GetInt(pref::LevelProgressKey(course.level));
  outcome.falls = static_cast<int>(pref::falls.Get());
  outcome.checkpointRestores = pref::checkpointActivated.Get();
  return outcome;
}

}  // namespace qv::testing
