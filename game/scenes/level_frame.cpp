#include "game/scenes/level_frame.h"

#include "engine/core/engine.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "engine/render/fog.h"
#include "engine/render/light.h"
#include "engine/render/drop_shadow.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_recipe.h"
#include "engine/render/sky.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/audio/audio_source.h"
#include "engine/input/screen.h"
#include "game/control/accelerometer.h"
#include "game/control/blob_shadow.h"
#include "game/control/player_manager.h"
#include "game/control/camera_control.h"
#include "game/control/controller.h"
#include "game/control/joystick.h"
#include "game/control/look_at.h"
#include "game/control/rotation.h"
#include "game/control/swipe_area.h"
#include "game/core/game_manager.h"
#include "game/core/gameplay.h"
#include "game/core/player_trigger.h"
#include "game/core/start_gameplay.h"
#include "game/core/time_count.h"
#include "game/scenes/graphics_objects.h"
#include "game/scenes/level_hud.h"
#include "game/scenes/level_settings.h"
#include "game/scenes/persistent_managers.h"
#include "game/scenes/shell_objects.h"

namespace qv {
namespace {

// The distant ring of mountains (or mesas) around the course, centred a
// little down the start heading so that the whole course sits well inside it.
constexpr float backdropAhead = 40;
constexpr float backdropDrop = 30;
constexpr float backdropInner = 170;
constexpr float backdropOuter = 250;
constexpr float backdropPeaks = 48;

void BuildBackdrop(Engine& engine, const LevelValues& values) {
  MeshRecipe ring;
  ring.mesh = values.backdrop == "canyon" ? "canyon" : "mountains";
  ring.radius = backdropInner;
  ring.size = {backdropOuter, 0, 0};
  ring.height = backdropPeaks;
  const Vec3 ahead = EulerRotation({0, values.startRotation, 0}) * Vec3{0, 0, backdropAhead};
  CreateProp(engine, "backdrop", ring, "backdrop", values.ballStart + ahead - Vec3{0, backdropDrop, 0});
}

void BuildEnvironment(Engine& engine, const LevelValues& values) {
  GameObject& sun = engine.CreateObject("Sun");
  sun.transform().SetEulerAngles({50, -30, 0});
  sun.AddComponent<Light>();
  GameObject& sky = engine.CreateObject("Sky");
  auto* skyComponent = sky.AddComponent<Sky>();
  if (values.backdrop == "canyon") {
    skyComponent->SetCanyon();
  } else {
    skyComponent->SetMountains();
  }
  engine.CreateObject("Fog").AddComponent<Fog>();
  BuildBackdrop(engine, values);
}

// The ball as the player selected it, with the feel the control law is tuned
// for, and its shadow on an object of its own that does not roll with it.
GameObject& BuildBall(Engine& engine, const LevelValues& values) {
  GameObject& ball = engine.CreateObject("playerBall");
  ball.SetTag("Player");
  ball.transform().SetPosition(values.ballStart);
  // One statement each: the order of a call's arguments is the compiler's
  // choice, and the components' order is what prints and what steps.
  auto* collider = ball.AddComponent<SphereCollider>();
  auto* body = ball.AddComponent<Rigidbody>();
  BallFeel::Apply(*body, *collider);
  auto* renderer = ball.AddComponent<MeshRenderer>("ball", "ball:Basketball");
  renderer->radius = BallFeel::radius;
  ball.AddComponent<PlayerManager>();
  GameObject& shadow = engine.CreateObject("shadow", &ball.transform());
  shadow.transform().SetLocalPosition(BlobShadow::shadowOffset);
  shadow.AddComponent<BlobShadow>()->target = &ball.transform();
  shadow.AddComponent<DropShadow>();
  return ball;
}

GameObject& BuildCamera(Engine& engine, const LevelValues& values) {
  GameObject& camera = engine.CreateObject("mainCamera");
  camera.SetTag("MainCamera");
  // Level and unturned: the camera control takes its heading from the level's
  // start rotation plus the camera's own angle, and orbits from there.
  camera.transform().SetPosition(values.ballStart + Vec3{0, 1.2f, -2.6f});
  camera.AddComponent<Camera>();
  AddCameraEffects(camera, true);
  return camera;
}

// The controls start switched off: the level intro and the run controller
// switch them on.
void AddBallControl(Engine& engine, GameObject& ball) {
  ball.AddComponent<Accelerometer>()->SetEnabled(false);
  ball.AddComponent<Controller>()->SetEnabled(false);
  auto* rolling = ball.AddComponent<AudioSource>();
  rolling->clip = "rolling";
  rolling->loop = true;
  rolling->volume = 0;
  // Its own object, so that switching it off at the finish leaves the ball.
  GameObject& trigger = engine.CreateObject("playerTrigger", &ball.transform());
  auto* volume = trigger.AddComponent<SphereCollider>();
  volume->radius = BallFeel::radius * 1.2f;
  volume->isTrigger = true;
  trigger.AddComponent<PlayerTrigger>()->playerBall = &ball;
}

void AddCameraControl(GameObject& camera, GameObject& ball, const LevelValues& values) {
  auto* control = camera.AddComponent<CameraControl>();
  control->target = &ball.transform();
  control->startRotation = values.startRotation;
  control->SetScreenResolution(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  control->SetEnabled(false);
  auto* lookAt = camera.AddComponent<LookAt>();
  lookAt->m_Target = &ball.transform();
  lookAt->speed = LevelRun::lookAtSpeed;
  lookAt->SetEnabled(false);
  auto* spin = camera.AddComponent<Rotation>();
  spin->vectorRotate = LevelRun::finishSpin;
  // The throw leaves the ball in the basket: circling it keeps both in view.
  spin->pivot = &ball.transform();
  spin->SetEnabled(false);
}

void WireGameplay(Gameplay& gameplay, const LevelFrame& frame, const LevelHud& hud, const LevelValues& values) {
  gameplay.playerBall = frame.ball;
  gameplay.dropHeight = values.dropHeight;
  gameplay.mainCamera = frame.camera;
  gameplay.gameplay = hud.gameplay;
  gameplay.pause = hud.pause;
  gameplay.checkpoint = hud.checkpoint;
  gameplay.calibrate = hud.calibrate;
  gameplay.menuButtons = hud.menuButtons;
  gameplay.blackout = hud.blackout;
  gameplay.fader = hud.fader;
  gameplay.starsCount = hud.starsCount;
  gameplay.joystick = hud.joystick;
  gameplay.checkpointIcon = hud.checkpointIcon;
  gameplay.calibrateIcon = hud.calibrateIcon;
  gameplay.buttonTimer = hud.buttonTimer;
  gameplay.buttonTimerText = hud.buttonTimerText;
  gameplay.calibrateTimer = hud.calibrateTimer;
  gameplay._checkpointTitle = hud.checkpointTitle;
  gameplay._checkpointRays = hud.checkpointRays;
  gameplay._checkpointDiskette = hud.checkpointDiskette;
}

void WireStart(StartGameplay& start, const LevelFrame& frame, const LevelHud& hud) {
  start.playerBall = frame.ball;
  start.cameraControl = frame.camera->GetComponent<CameraControl>();
  start.startScreen = hud.startScreen;
  start.gameplayScreen = hud.gameplay;
  start.controlScreen = hud.controlScreen;
  start.joystick = hud.joystick;
  start.calibrateIcon = hud.calibrateIcon;
  start.controlTiltBtn = hud.controlTiltBtn;
  start.controlJoystickBtn = hud.controlJoystickBtn;
  start.fader = hud.fader;
}

// The joystick and the swipe area steer the ball and the camera.
void WireControls(const LevelFrame& frame, const LevelHud& hud) {
  auto* camera = frame.camera->GetComponent<CameraControl>();
  auto* joystick = hud.joystick->GetComponent<Joystick>();
  joystick->SetScreenResolution(static_cast<float>(Screen::width()));
  camera->joystick = joystick;
  frame.ball->GetComponent<Controller>()->joystick = joystick;
  hud.swipeArea->GetComponent<SwipeArea>()->cameraScript = camera;
}

GameObject& BuildRunController(Engine& engine, const LevelFrame& frame, const LevelValues& values) {
  GameObject& object = engine.CreateObject("Gameplay");
  auto* gameplay = object.AddComponent<Gameplay>();
  auto* start = object.AddComponent<StartGameplay>();
  // Off until the tap, so that the intro is not timed.
  object.AddComponent<TimeCount>()->SetEnabled(false);
  const LevelHud hud = BuildLevelHud(engine, *gameplay, *start);
  WireGameplay(*gameplay, frame, hud, values);
  WireStart(*start, frame, hud);
  WireControls(frame, hud);
  BuildLevelSettings(engine, frame, hud);
  return object;
}

}  // namespace

LevelFrame BuildLevelFrame(Engine& engine, const LevelValues& values) {
  BuildEnvironment(engine, values);
  LevelFrame frame;
  frame.ball = &BuildBall(engine, values);
  frame.camera = &BuildCamera(engine, values);
  // A level opened directly, without the splash, still gets the managers.
  if (!GameManager::Instance()) BuildPersistentManagers(engine);
  // Its own fades, scene loads and back key, as every level scene has.
  BuildShellObjects(engine);
  AddBallControl(engine, *frame.ball);
  AddCameraControl(*frame.camera, *frame.ball, values);
  frame.runController = &BuildRunController(engine, frame, values);
  return frame;
}

}  // namespace qv
