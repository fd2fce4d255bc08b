/*
 * Keeps a camera in orbit around a target, described by a heading x, a pitch y and an offset
 * center in the camera's rotated frame. Each late frame step smooths the swipe, turns the heading
 * by joystick or tilt, limits the pitch, then derives field of view, rotation and position from
 * the result. During a replay the recorded heading and pitch replace the device input. The zooms
 * are tweens that write y and center, which the next late frame step picks up.
 */
#include "game/control/camera_control.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "engine/ui/event_system.h"
#include "game/control/accelerometer.h"
#include "game/control/joystick.h"
#include "game/core/game_manager.h"
#include "game/core/replay_player.h"

namespace qv {

void CameraControl::DeclareFields(FieldList& fields) {
  fields.Add("target", target);
  fields.Add("startRotation", startRotation);
  fields.Add("position", position);
  fields.Add("angles", angles);
  fields.Add("center", center);
  fields.Add("x", x);
  fields.Add("y", y);
  fields.Add("xDif", xDif);
  fields.Add("yDif", yDif);
  fields.Add("pastXdif", pastXdif);
  fields.Add("pastYdif", pastYdif);
  fields.Add("pastX", pastX);
  fields.Add("oldInputPosition", oldInputPosition);
  fields.Add("tiltSensitivity", tiltSensitivity);
  fields.Add("joystick", joystick);
  fields.Add("pastJoystick", pastJoystick);
  fields.Add("control", control);
  fields.Add("swipeRotate", swipeRotate);
  fields.Add("swipeTouch", swipeTouch);
  fields.Add("touchedId", touchedId);
  fields.Add("accelerometer", accelerometer);
  fields.Add("fov", fov);
  fields.Add("screenWidth", screenWidth);
  fields.Add("screenHeight", screenHeight);
}

void CameraControl::OnCreate() {
  angles = transform().eulerAngles();
  x = startRotation + angles.x;
  _camera = GetComponent<Camera>();
  // The reader is looked up on the target, so target has to be set before this runs.
  if (Transform* ball = target.Get()) accelerometer = ball->GetComponent<Accelerometer>();
}

void CameraControl::Start() { TiltSensitivity(); }

void CameraControl::TiltSensitivity() {
  const GameManager* settings = GameManager::Instance();
  if (!settings) return;
  const int setting = settings->TiltSensitivity();
  if (setting < 1 || setting > 4) return;
  // Settings count from 1 and the table from 0: setting 3 reads index 2, a factor of 2.5.
  tiltSensitivity = sensitivityTable[setting - 1];
}

void CameraControl::SetScreenResolution(float width, float height) {
  screenWidth = width;
  screenHeight = height;
}

void CameraControl::ZoomIntro() {
  // A zoom still running would fight the new one over the same values.
  KillTweens(Id());
  center = introCenter;
  y = introPitch;
  TweenFloat(Id(), [this] { return y; }, [this](float value) { y = value; }, minimumPitch, introDuration)
      .SetEase(Ease::InOutQuint);
  TweenVec3(Id(), [this] { return center; }, [this](const Vec3& value) { center = value; }, playCenter,
            introDuration)
      .SetEase(Ease::InOutQuint);
}

// Killing the tweens may stop an intro zoom halfway, so the pitch is set outright here and only
// the offset is animated.
void CameraControl::ZoomStart() {
  KillTweens(Id());
  center = restartCenter;
  y = minimumPitch;
  TweenVec3(Id(), [this] { return center; }, [this](const Vec3& value) { center = value; }, playCenter,
            restartDuration);
}

void CameraControl::SwipeTouchDown(int touchId) {
  // Must be stored before FindSwipeTouch, which looks for this finger. Taking its position as the
  // old one keeps the first movement from being measured from an earlier swipe.
  touchedId = touchId;
  Vec2 touchPosition;
  if (FindSwipeTouch(touchPosition)) oldInputPosition = touchPosition;
  swipeTouch = true;
}

void CameraControl::SwipeTouchUp() { swipeTouch = false; }

// With a physics step of 0.02 s, a factor of 10 moves 0.2 of the way to the target per call. The
// clamp keeps a large step from overshooting.
float CameraControl::StepLerp(float from, float to, float stepFactor) {
  const float t = std::clamp(Time::fixedDeltaTime() * stepFactor, 0.0f, 1.0f);
  return from + (to - from) * t;
}

bool CameraControl::FindSwipeTouch(Vec2& touchPosition) const {
  const EventSystem* events = gameObject().engine().GetSystem<EventSystem>();
  if (!events) return false;
  for (int i = 0; i < Input::touchCount(); ++i) {
    const Touch touch = Input::GetTouch(i);
    if (touch.fingerId != touchedId || !events->IsPointerOverGameObject(touch.fingerId)) continue;
    touchPosition = touch.position;
    return true;
  }
  return false;
}

void CameraControl::LateFrameStep() {
  // A replay turns the camera as the run's camera turned, not by the device.
  ReplayPlayer* replay = ReplayPlayer::Playing();
  // Runs even without a target, so the swipe values keep up to date or fade out.
  if (!replay) UpdateSwipe();
  const Transform* ball = target.Get();
  if (!ball) return;
  if (replay) {
    replay->TakeFreshHeading(x, y);
  } else {
    TurnHeading();
    if (swipeRotate) {
      y -= yDif;
      LimitPitch();
    }
  }
  // Pitch must be final by now, as field of view, rotation and position all follow from it. At
  // pitch 37 the field of view is (37 - 5) * 0.25 + 70 = 78 degrees.
  fov = FieldOfViewAt(y);
  ApplyFieldOfView(fov);
  rotation = EulerRotation({y, x, 0});
  // Rotating the offset makes the camera circle the ball: with no rotation, playCenter puts it 0.4
  // above and 1.1 behind along z.
  position = ball->position() + rotation * center;
  transform().SetPositionAndRotation(position, rotation);
}

void CameraControl::UpdateSwipe() {
  Vec2 touchPosition;
  if (swipeRotate && swipeTouch) {
    // A finger that has slid off the interface keeps its last turn going.
    if (!FindSwipeTouch(touchPosition)) return;
    pastXdif = xDif;
    pastYdif = yDif;
    // Movement since the last frame, scaled to degrees: half the screen width gives 80. From rest,
    // with a 0.02 s physics step, smoothing lets 16 of them through in the first frame.
    const Vec2 moved = touchPosition - oldInputPosition;
    // Without a screen size there is no scale: the swipe counts as still.
    xDif = screenWidth > 0 ? moved.x * swipeDegreesPerScreen / screenWidth : 0;
    yDif = screenHeight > 0 ? moved.y * swipeDegreesPerScreen / screenHeight : 0;
    oldInputPosition = touchPosition;
    xDif = StepLerp(pastXdif, xDif, swipeSmoothing);
    yDif = StepLerp(pastYdif, yDif, swipeSmoothing);
  } else {
    // Without an active swipe the turn fades towards zero, so the camera coasts to a stop after
    // the finger lifts.
    xDif = StepLerp(xDif, 0, swipeSmoothing);
    yDif = StepLerp(yDif, 0, swipeSmoothing);
  }
}

void CameraControl::TurnHeading() {
  if (control == joystickControl) {
    // While a swipe is held, the stick does not turn the camera.
    if (swipeTouch) {
      x += xDif;
      return;
    }
    const Joystick* stick = joystick.Get();
    const float horizontal = stick ? stick->Horizontal() : 0;
    // The blend starts from the previous raw reading, not from a smoothed one. With a 0.02 s step,
    // a stick going from 0 to 1 counts as 0.32 in the first frame and as 1 in the next if held.
    x += StepLerp(pastJoystick, horizontal, steeringSmoothing) * tiltSensitivity + xDif;
    pastJoystick = horizontal;
  } else if (control == tiltControl) {
    const Accelerometer* tilt = accelerometer.Get();
    const float tiltX = tilt ? tilt->tilt_x : 0;
    x += tiltTurnScale * StepLerp(pastX, tiltX, steeringSmoothing) * tiltSensitivity + xDif;
    pastX = tiltX;
  }
}

void CameraControl::LimitPitch() {
  // Soft limits: an overshoot is drawn back over a few frames.
  if (y > maximumPitch) y = StepLerp(y, maximumPitch, pitchPullBack);
  if (y < minimumPitch) y = StepLerp(y, minimumPitch, pitchPullBack);
}

void CameraControl::ApplyFieldOfView(float degrees) {
  if (Camera* camera = _camera.Get()) camera->fieldOfView = degrees;
}

}  // namespace qv
