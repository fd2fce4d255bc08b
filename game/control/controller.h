#pragma once
// The ball's controller, on the ball: each physics step it turns tilt or
// joystick input into a torque about a horizontal axis, relative to the
// camera's heading, so the ball rolls by spinning against the course. It
// never sets a position or a velocity. It also performs a jump pad's
// impulses. One per level scene, reached through Instance().

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace qv {

class Accelerometer;
class Joystick;
struct Steering;
class Rigidbody;
class SphereCollider;

// What the controller reads of the on-screen joystick: both axes lie in the
// unit disc. Joystick implements it.
class JoystickAxes {
 public:
  virtual ~JoystickAxes() = default;
  virtual float Horizontal() const = 0;
  virtual float Vertical() const = 0;
};

// How the ball is built, so that the control law feels right: on flat ground
// at ball speed 2 full input takes it to about 6 m/s within 2 s.
struct BallFeel {
  static constexpr float radius = 0.15f;
  static constexpr float mass = 1;
  static constexpr float drag = 0.5f;
  static constexpr float angularDrag = 3.0f;
  static constexpr float friction = 1.6f;
  static constexpr float bounciness = 0.25f;
  static constexpr float rollingFriction = 0;

  static void Apply(Rigidbody& body, SphereCollider& collider);
};

class Controller : public Behaviour {
  QV_COMPONENT("Controller")
 public:
  // Input reaches ±maximumInput on each axis: the tilt's clamp, and the
  // joystick's unit disc divided by joystickDivisor.
  static constexpr float maximumInput = 0.32f;
  static constexpr float joystickDivisor = 3.125f;
  // Calibrated tilt times this gives the input before its clamp.
  static constexpr float tiltFactor = 1.7f * 0.5f;
  static constexpr int tiltControl = 0;
  static constexpr int joystickControl = 1;

  struct SpeedSetting {
    float moveSpeed;
    float angularVelocity;
  };
  // The ball-speed table for settings 1 … 4.
  static constexpr SpeedSetting speedTable[4] = {{4, 70}, {5, 85}, {6, 100}, {7, 115}};

  // The live controller, or null.
  static Controller* Instance() { return instance.Get(); }

  void DeclareFields(FieldList& fields) override;
  void OnCreate() override;
  void Start() override;
  void PhysicsStep() override;
  void OnDestroy() override;
  void OnContactEnter(const Contact& contact) override;
  void OnContactStay(const Contact& contact) override;
  void OnContactExit(const Contact& contact) override;

  // Applies the ball-speed table to the setting of GameManager; values
  // outside 1 … 4 leave both speeds as they are.
  void BallSpeed();
  // The upward impulse and the forward impulse along the last step's `move`.
  void Jump();

  float moveSpeed = 6;
  float angularVelocity = 100;
  float jumpPower = 0;
  float jumpPowerForward = 0;
  Handle<Rigidbody> _Rigidbody;
  Handle<Transform> mainCamera;
  Handle<Transform> controlVector;
  Vec3 mainCameraForward{0, 0, 0};
  Vec3 move{0, 0, 0};
  float tilt_z = 0;
  float tilt_x = 0;
  float h = 0;
  float v = 0;
  bool inFlight = false;
  Handle<Joystick> joystick;
  int control = tiltControl;
  Handle<Accelerometer> accelerometer;

 private:
  static Handle<Controller> instance;

  void ReadInput();
  // Looks along the camera's rotation: its heading without the pitch.
  void ReadHeading(const Quat& camera);
  // A replay's step: the recorded input and camera instead of the devices.
  void TakeSteering(const Steering& steering);
  // Tells the run recorder what this step read.
  void NoteSteering(const Quat& camera) const;
  void Push();
};

}  // namespace qv
