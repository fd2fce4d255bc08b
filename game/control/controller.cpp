#include "game/control/controller.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/game_object.h"
#include "game/control/accelerometer.h"
#include "game/control/joystick.h"
#include "game/control/camera_control.h"
#include "game/core/game_manager.h"
#include "game/core/replay_player.h"
#include "game/core/run_recorder.h"

namespace qv {

Handle<Controller> Controller::instance;

void BallFeel::Apply(Rigidbody& body, SphereCollider& collider) {
  body.mass = mass;
  body.drag = drag;
  body.angularDrag = angularDrag;
  collider.radius = radius;
  collider.material = PhysicsMaterial{friction, bounciness, rollingFriction};
}

void Controller::DeclareFields(FieldList& fields) {
  fields.Add("moveSpeed", moveSpeed);
  fields.Add("angularVelocity", angularVelocity);
  fields.Add("jumpPower", jumpPower);
  fields.Add("jumpPowerForward", jumpPowerForward);
  fields.Add("mainCameraForward", mainCameraForward);
  fields.Add("move", move);
  fields.Add("tilt_z", tilt_z);
  fields.Add("tilt_x", tilt_x);
  fields.Add("h", h);
  fields.Add("v", v);
  fields.Add("inFlight", inFlight);
  fields.Add("joystick", joystick);
  fields.Add("control", control);
}

void Controller::OnCreate() {
  if (Controller* live = Instance(); live && live != this) {
    gameObject().engine().DestroyImmediate(gameObject());
    return;
  }
  instance = this;
  accelerometer = GetComponent<Accelerometer>();
}

void Controller::OnDestroy() {
  // The heading object stays until the scene goes, like everything the level made.
  if (Instance() == this) instance.Reset();
}

void Controller::Start() {
  Engine& engine = gameObject().engine();
  controlVector = &engine.CreateObject("controlVector").transform();
  if (GameObject* camera = engine.FindWithTag("MainCamera")) mainCamera = &camera->transform();
  _Rigidbody = GetComponent<Rigidbody>();
  BallSpeed();
}

void Controller::BallSpeed() {
  const GameManager* settings = GameManager::Instance();
  if (!settings) return;
  const int speed = settings->BallSpeed();
  if (speed < 1 || speed > 4) return;
  moveSpeed = speedTable[speed - 1].moveSpeed;
  angularVelocity = speedTable[speed - 1].angularVelocity;
}

void Controller::PhysicsStep() {
  if (ReplayPlayer* replay = ReplayPlayer::Playing()) {
    TakeSteering(replay->SteeringFor());
  } else {
    ReadInput();
    const Transform* camera = mainCamera.Get();
    const Quat cameraRotation = camera ? camera->rotation() : Quat{1, 0, 0, 0};
    ReadHeading(cameraRotation);
    NoteSteering(cameraRotation);
  }
  Push();
}

void Controller::TakeSteering(const Steering& steering) {
  h = steering.h;
  v = steering.v;
  if (steering.steered) {
    moveSpeed = steering.moveSpeed;
    angularVelocity = steering.angularVelocity;
  }
  ReadHeading(steering.CameraRotation());
}

void Controller::NoteSteering(const Quat& camera) const {
  RunRecorder* recorder = RunRecorder::Current();
  if (!recorder || !recorder->recording()) return;
  Steering steering;
  steering.steered = true;
  steering.h = h;
  steering.v = v;
  steering.moveSpeed = moveSpeed;
  steering.angularVelocity = angularVelocity;
  const Transform* cameraTransform = mainCamera.Get();
  const CameraControl* orbit = cameraTransform ? cameraTransform->gameObject().GetComponent<CameraControl>() : nullptr;
  if (orbit) {
    steering.cameraX = orbit->x;
    steering.cameraY = orbit->y;
  }
  // The camera's rotation is kept as the heading and pitch it is made of,
  // unless something else turned it.
  const Quat made = steering.CameraRotation();
  if (!orbit || made.w != camera.w || made.x != camera.x || made.y != camera.y || made.z != camera.z) {
    steering.cameraRotation = camera;
  }
  recorder->Steered(steering);
}

void Controller::ReadInput() {
  if (control == joystickControl) {
    const JoystickAxes* stick = joystick.Get();
    // The stick already keeps to the unit disc, so no clamp: full diagonal
    // deflection gives less on each axis than tilt does.
    h = stick ? stick->Horizontal() / joystickDivisor : 0;
    v = stick ? stick->Vertical() / joystickDivisor : 0;
  } else if (control == tiltControl) {
    const Accelerometer* reader = accelerometer.Get();
    tilt_z = (reader ? reader->tilt_z : 0) * tiltFactor;
    tilt_x = (reader ? reader->tilt_x : 0) * tiltFactor;
    // Each axis on its own: tilting diagonally gives full input on both.
    h = std::clamp(tilt_x, -maximumInput, maximumInput);
    v = std::clamp(tilt_z, -maximumInput, maximumInput);
  }
  // Any other mode keeps the last step's input.
}

void Controller::ReadHeading(const Quat& camera) {
  // The camera's yaw and roll without its pitch, so forward input rolls the
  // ball along the ground away from the camera however steeply it looks down.
  const Vec3 cameraAngles = EulerAngles(camera);
  Vec3 forward = Forward;
  if (Transform* heading = controlVector.Get()) {
    heading->SetEulerAngles({0, cameraAngles.y, cameraAngles.z});
    forward = heading->forward();
  }
  mainCameraForward = forward * Vec3{1, 0, 1};
  const Vec3 cameraRight = camera * Right;
  move = mainCameraForward * v + cameraRight * h;
}

void Controller::Push() {
  Rigidbody* body = _Rigidbody.Get();
  if (!body) return;
  body->maxAngularVelocity = angularVelocity;
  // At right angles to `move` in the ground plane: the ball rolls along it.
  body->AddTorque(Vec3{move.z, 0, -move.x} * moveSpeed, ForceMode::Force);
  // In the air only the world-z part of the steering pushes.
  if (inFlight) body->AddForce(Vec3{0, 0, move.z * moveSpeed}, ForceMode::Force);
}

void Controller::Jump() {
  Rigidbody* body = _Rigidbody.Get();
  if (!body) return;
  body->AddForce(Up * jumpPower, ForceMode::Impulse);
  body->AddForce(move * jumpPowerForward, ForceMode::Impulse);
}

void Controller::OnContactEnter(const Contact&) { inFlight = false; }
void Controller::OnContactStay(const Contact&) { inFlight = false; }
void Controller::OnContactExit(const Contact&) { inFlight = true; }

}  // namespace qv
