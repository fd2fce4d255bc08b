#pragma once
// The level camera's orbit around the ball, on the main camera of a level
// scene. Its heading turns with the player's steering and horizontal swipes,
// vertical swipes tilt it within soft limits, and the field of view widens as
// it rises. Runs in the late frame step, after the ball has moved; the ball's
// controller reads the resulting heading in the next physics step.

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace qv {

class Accelerometer;
class Camera;
class Joystick;

class CameraControl : public Behaviour {
  QV_COMPONENT("CameraControl")
 public:
  static constexpr int tiltControl = 0;
  static constexpr int joystickControl = 1;

  static constexpr float minimumPitch = 5;
  static constexpr float maximumPitch = 37;
  static constexpr float baseFieldOfView = 70;  // at the lowest pitch
  static constexpr float fieldOfViewPerDegree = 0.25f;
  // A swipe across the whole screen turns (or tilts) the camera this far.
  static constexpr float swipeDegreesPerScreen = 160;
  // Step factors, multiplied by the physics step length.
  static constexpr float swipeSmoothing = 10;
  static constexpr float steeringSmoothing = 16;
  static constexpr float pitchPullBack = 24;
  // Tilt turns the camera twice as fast as the joystick at the same input.
  static constexpr float tiltTurnScale = 2;
  static constexpr float defaultTiltSensitivity = 3.4f;
  // The turn factor for the sensitivity settings 1 … 4.
  static constexpr float sensitivityTable[4] = {1.5f, 2.0f, 2.5f, 3.0f};

  static constexpr Vec3 playCenter{0, 0.4f, -1.1f};
  static constexpr Vec3 introCenter{0, 1, -10};
  static constexpr float introPitch = 45;
  static constexpr float introDuration = 3;
  static constexpr Vec3 restartCenter{0, 0.5f, -5};
  static constexpr float restartDuration = 2;

  void DeclareFields(FieldList& fields) override;
  void OnCreate() override;
  void Start() override;
  void LateFrameStep() override;

  // The long zoom of a fresh level start.
  void ZoomIntro();
  // The short zoom after a restart or a checkpoint restore.
  void ZoomStart();
  void SetScreenResolution(float width, float height);
  // Applies the sensitivity table to the setting of GameManager; values
  // outside 1 … 4 leave the turn factor as it is.
  void TiltSensitivity();
  void SwipeTouchDown(int touchId);
  void SwipeTouchUp();

  // The field of view for a pitch, in degrees.
  static float FieldOfViewAt(float pitch) { return (pitch - minimumPitch) * fieldOfViewPerDegree + baseFieldOfView; }

  Handle<Transform> target;
  float startRotation = 0;
  Vec3 position{0, 0, 0};
  Quat rotation{1, 0, 0, 0};
  Vec3 angles{0, 0, 0};
  // The camera's offset from the ball, in the camera's rotated frame.
  Vec3 center = playCenter;
  Handle<Camera> _camera;
  float x = 0;  // heading
  float y = 0;  // pitch
  float xDif = 0;
  float yDif = 0;
  float pastXdif = 0;
  float pastYdif = 0;
  float pastX = 0;
  Vec2 oldInputPosition{0, 0};
  float tiltSensitivity = defaultTiltSensitivity;
  Handle<Joystick> joystick;
  float pastJoystick = 0;
  int control = tiltControl;
  // Swipes and pitch control are allowed; false until the run starts.
  bool swipeRotate = false;
  bool swipeTouch = false;
  int touchedId = 0;
  Handle<Accelerometer> accelerometer;
  float fov = baseFieldOfView;
  float screenWidth = 0;
  float screenHeight = 0;

 private:
  // Interpolation by a factor of the physics step length, clamped to 0 … 1.
  static float StepLerp(float from, float to, float stepFactor);
  void UpdateSwipe();
  void TurnHeading();
  void LimitPitch();
  void ApplyFieldOfView(float degrees);
  // The touch of the swipe finger if it lies over the interface this frame.
  bool FindSwipeTouch(Vec2& position) const;
};

}  // namespace qv
