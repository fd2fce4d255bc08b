#pragma once
// Opens a level: the full intro of a freshly loaded level (music fade-in,
// camera zoom and, on level 1 or until confirmed once, the choice between
// tilt and joystick) or the short entry after a restart; both end on the
// start screen, whose tap hands the ball to the player and makes the run
// live. On the run-controller object beside Gameplay and TimeCount.

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/sequence/sequence.h"

namespace qv {

class Accelerometer;
class Button;
class CameraControl;
class Controller;
class Image;
class TimeCount;

class StartGameplay : public Behaviour {
  QV_COMPONENT("StartGameplay")
 public:
  static constexpr Vec3 startScreenFlat{1, 0, 1};
  static constexpr float choiceLockSeconds = 0.8f;

  void DeclareFields(FieldList& fields) override;
  void Start() override;

  // The start screen's full-screen tap area.
  void TapToStart();
  // The choice buttons: saved at once, the start screen comes after confirm.
  void ControlTilt();
  void ControlJoystick();
  // The confirm button of the control choice.
  void TapSkipControl();

  Handle<GameObject> playerBall;
  Handle<Controller> _controller;
  Handle<Accelerometer> _accelerometer;
  Handle<CameraControl> cameraControl;
  Handle<GameObject> startScreen;
  Handle<Transform> _startScreen;
  Handle<GameObject> gameplayScreen;
  Handle<GameObject> controlScreen;
  Handle<Transform> _controlScreen;
  Handle<GameObject> joystick;
  Handle<GameObject> calibrateIcon;
  Handle<Button> controlTiltBtn;
  Handle<Button> controlJoystickBtn;
  Handle<Image> fader;
  int control = 0;
  bool controlSelect = false;
  Handle<TimeCount> _timeCountScript;

 private:
  Sequence LevelIntro();
  Sequence RestartLevel();
  Sequence SkipControl();
  void TapSkipControlEnable();

  void ShowControlScreen();
  void OpenStartScreen();
  void SetChoiceInteractable(bool interactable);
  void ApplyControl();

  bool choiceConfirmed_ = false;
};

}  // namespace qv
