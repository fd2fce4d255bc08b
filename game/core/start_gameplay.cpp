/*
 * Takes a level from its loaded scene to live play. Start picks one of two timed sequences, the
 * intro or the shorter restart, and both lead to the start screen. The intro may stop at the
 * control choice instead, and then the confirm button carries on through SkipControl. TapToStart
 * finally makes the run live and hands the chosen control to the ball and camera. The component
 * disables itself once the start screen is open, yet its button handlers go on working.
 */
#include "game/core/start_gameplay.h"

#include "engine/audio/audio_listener.h"
#include "engine/core/engine.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_tweens.h"
#include "game/control/accelerometer.h"
#include "game/control/camera_control.h"
#include "game/control/controller.h"
#include "game/core/game_manager.h"
#include "game/core/gameplay.h"
#include "game/core/run_recorder.h"
#include "game/core/time_count.h"
#include "game/services/analytics_events.h"
#include "game/services/gs_social_manager.h"
#include "game/shell/android_back.h"
#include "game/shell/audio_manager.h"
#include "game/shell/loading.h"

namespace qv {

namespace {

constexpr float musicLeadSeconds = 0.4f;
constexpr float volumeFadeSeconds = 1;
constexpr float introZoomSeconds = 1.5f;
constexpr float choiceOpenSeconds = 1;
constexpr float choiceFaderAlpha = 0.5f;
constexpr float startScreenGap = 0.35f;
constexpr float startScreenSeconds = 1;
constexpr float choiceCloseSeconds = 0.5f;
// Slightly longer than choiceCloseSeconds (0.6 against 0.5), so the screen is hidden only after it
// has finished shrinking.
constexpr float choiceCloseWait = 0.6f;
constexpr float restartVolumeWait = 1.1f;
constexpr Vec3 one{1, 1, 1};
constexpr Vec3 zero{0, 0, 0};

void Show(const Handle<GameObject>& object, bool visible) {
  if (GameObject* target = object.Get()) target->SetActive(visible);
}

// Without a GameManager the music counts as off.
bool MusicOn() {
  const GameManager* manager = GameManager::Instance();
  return manager && manager->Music();
}

// Fades everything that sounds in from silence, in real time.
void FadeInListener() {
  if (AudioManager* audio = AudioManager::Instance()) {
    audio->FadeListenerVolume(1, volumeFadeSeconds, true);
  } else {
    AudioListener::SetVolume(1);
  }
}

// Gameplay music with music on, else the ambient background.
void StartMusicFromSilence() {
  // Silenced before the music is asked for, so that nothing is heard until FadeInListener raises
  // the volume.
  AudioListener::SetVolume(0);
  if (AudioManager* audio = AudioManager::Instance()) audio->GameplayMusic();
}

}  // namespace

void StartGameplay::DeclareFields(FieldList& fields) {
  fields.Add("playerBall", playerBall);
  fields.Add("cameraControl", cameraControl);
  fields.Add("startScreen", startScreen);
  fields.Add("gameplayScreen", gameplayScreen);
  fields.Add("controlScreen", controlScreen);
  fields.Add("joystick", joystick);
  fields.Add("calibrateIcon", calibrateIcon);
  fields.Add("controlTiltBtn", controlTiltBtn);
  fields.Add("controlJoystickBtn", controlJoystickBtn);
  fields.Add("fader", fader);
  fields.Add("control", control);
  fields.Add("controlSelect", controlSelect);
}

void StartGameplay::Start() {
  GameManager* manager = GameManager::Instance();
  // Without a GameManager the scene counts as a fresh start of level 0.
  const bool restart = manager && manager->restartLevel;
  if (GameObject* ball = playerBall.Get()) {
    _controller = ball->GetComponent<Controller>();
    _accelerometer = ball->GetComponent<Accelerometer>();
  }
  _timeCountScript = GetComponent<TimeCount>();
  if (GameObject* screen = startScreen.Get()) {
    _startScreen = &screen->transform();
    // Flattened here so that OpenStartScreen has something to grow from.
    screen->transform().SetLocalScale(startScreenFlat);
  }
  const int level = manager ? manager->currentLevel : 0;
  // Level 1 asks for the control even if a choice was confirmed before; other levels ask until
  // ControlSelect reports true.
  if (level == 1 || !(manager && manager->ControlSelect())) {
    controlSelect = true;
    if (GameObject* screen = controlScreen.Get()) {
      _controlScreen = &screen->transform();
      screen->transform().SetLocalScale(zero);
    }
    // The two choice buttons stay locked until TapSkipControlEnable, which ShowControlScreen
    // schedules.
    SetChoiceInteractable(false);
  }
  Loading* loading = Loading::Instance();
  if (restart) {
    Time::SetTimeScale(1);
    if (loading) loading->RestartScene();
    StartSequence(RestartLevel());
  } else {
    if (loading) loading->StartScene();
    StartSequence(LevelIntro());
  }
  if (AnalyticsEvents* analytics = AnalyticsEvents::Instance()) analytics->StartLevel(level);
  GS_SocialManager::Instance().Initialize();
}

// With the waits as set, the camera starts zooming at 0.4 s and the intro branches at 1.9 s.
// Without a choice to make, the start screen opens at 2.25 s and the component goes off at 3.25 s.
// With one, the sequence ends early and leaves the component enabled; SkipControl disables it
// later.
Sequence StartGameplay::LevelIntro() {
  StartMusicFromSilence();
  co_await WaitForSeconds(musicLeadSeconds);
  FadeInListener();
  if (CameraControl* camera = cameraControl.Get()) {
    camera->SetEnabled(true);
    camera->ZoomIntro();
  }
  if (Controller* controller = _controller.Get()) controller->SetEnabled(true);
  co_await WaitForSeconds(introZoomSeconds);
  if (controlSelect) {
    ShowControlScreen();
    co_await WaitForSeconds(choiceOpenSeconds);
    // The choice stays on screen until the confirm button.
    co_return;
  }
  co_await WaitForSeconds(startScreenGap);
  OpenStartScreen();
  if (Image* image = fader.Get()) image->SetEnabled(false);
  co_await WaitForSeconds(startScreenSeconds);
  // No per-frame work; the operations stay callable.
  SetEnabled(false);
}

void StartGameplay::ShowControlScreen() {
  if (Image* image = fader.Get()) {
    // Made fully transparent before it is enabled, so the fade to choiceFaderAlpha begins from
    // nothing instead of flashing an old colour.
    image->SetColor({0, 0, 0, 0});
    image->SetEnabled(true);
    TweenAlpha(*image, choiceFaderAlpha, choiceOpenSeconds);
  }
  Show(controlScreen, true);
  if (Transform* screen = _controlScreen.Get()) {
    TweenLocalScale(*screen, one, choiceOpenSeconds).SetEase(Ease::InOutSine);
  }
  // The delay keeps the choice buttons from taking a press as soon as the screen appears.
  Invoke(&StartGameplay::TapSkipControlEnable, choiceLockSeconds);
}

void StartGameplay::OpenStartScreen() {
  Show(startScreen, true);
  if (Transform* screen = _startScreen.Get()) {
    TweenLocalScale(*screen, one, startScreenSeconds).SetEase(Ease::OutElastic);
  }
}

// Goes straight to the start screen, 1.5 s after the restart (0.4 + 1.1), without looking at
// controlSelect; so restarting level 1 does not ask for the control again.
Sequence StartGameplay::RestartLevel() {
  // The music survived the reload; only the ambient background starts over.
  const bool music = MusicOn();
  if (!music) StartMusicFromSilence();
  if (CameraControl* camera = cameraControl.Get()) {
    camera->SetEnabled(true);
    camera->ZoomStart();
  }
  if (Controller* controller = _controller.Get()) controller->SetEnabled(true);
  co_await WaitForSeconds(musicLeadSeconds);
  // Relies on the answer taken before the wait, so a volume set to 0 above is raised again even if
  // the music setting changed meanwhile.
  if (!music) FadeInListener();
  co_await WaitForSeconds(restartVolumeWait);
  OpenStartScreen();
  co_await WaitForSeconds(startScreenSeconds);
  SetEnabled(false);
}

// Only stores the choice with the manager; the ball and the camera receive it at the tap, through
// ApplyControl. ControlJoystick works the same way.
void StartGameplay::ControlTilt() {
  if (GameManager* manager = GameManager::Instance()) manager->SetControl(Controller::tiltControl);
  if (AnalyticsEvents* analytics = AnalyticsEvents::Instance()) analytics->SelectTilt();
}

void StartGameplay::ControlJoystick() {
  if (GameManager* manager = GameManager::Instance()) manager->SetControl(Controller::joystickControl);
  if (AnalyticsEvents* analytics = AnalyticsEvents::Instance()) analytics->SelectJoystick();
}

void StartGameplay::TapSkipControl() {
  if (GameManager* manager = GameManager::Instance()) manager->SetControlSelect(true);
  // The confirm button stays pressable while the screen shrinks away; a
  // second press must not open the start screen again over a live run.
  if (choiceConfirmed_) return;
  // Set before the sequence starts and not cleared here, so the choice closes once per instance of
  // this component.
  choiceConfirmed_ = true;
  StartSequence(SkipControl());
}

void StartGameplay::TapSkipControlEnable() { SetChoiceInteractable(true); }

// Runs the second half of the intro after the confirm button: the choice shrinks for 0.5 s, is
// hidden at 0.6 s as the start screen opens, and the component goes off at 1.6 s.
Sequence StartGameplay::SkipControl() {
  SetChoiceInteractable(false);
  if (Image* image = fader.Get()) TweenAlpha(*image, 0, choiceCloseSeconds);
  if (Transform* screen = _controlScreen.Get()) {
    TweenLocalScale(*screen, zero, choiceCloseSeconds).SetEase(Ease::InOutSine);
  }
  co_await WaitForSeconds(choiceCloseWait);
  if (Image* image = fader.Get()) image->SetEnabled(false);
  Show(controlScreen, false);
  OpenStartScreen();
  co_await WaitForSeconds(startScreenSeconds);
  SetEnabled(false);
}

// Covers the two choice buttons but not the confirm button, which is why TapSkipControl needs its
// own guard.
void StartGameplay::SetChoiceInteractable(bool interactable) {
  if (Button* button = controlTiltBtn.Get()) button->interactable = interactable;
  if (Button* button = controlJoystickBtn.Get()) button->interactable = interactable;
}

void StartGameplay::TapToStart() {
  // Noted first, so the recorder files the tap under the frame in which it happens.
  NoteRunEvent(RunEvent::TapToStart);
  if (CameraControl* camera = cameraControl.Get()) camera->swipeRotate = true;
  if (Gameplay* gameplay = Gameplay::Instance()) {
    gameplay->InvokeDropCheck(true);
    gameplay->playGame = true;
  }
  if (TimeCount* timer = _timeCountScript.Get()) timer->SetEnabled(true);
  Show(startScreen, false);
  // The control is read at the tap rather than in Start, so a choice made on the control screen
  // just before takes effect in this run.
  ApplyControl();
  Show(gameplayScreen, true);
  AndroidBack::SetState(BackState::pause);
}

void StartGameplay::ApplyControl() {
  GameManager* manager = GameManager::Instance();
  control = manager ? manager->ControlInEffect() : Controller::tiltControl;
  const bool stick = control == Controller::joystickControl;
  // Any value other than the joystick's is handed on as tilt, so the ball and the camera agree on
  // one of two modes while the control field keeps the manager's value.
  const int mode = stick ? Controller::joystickControl : Controller::tiltControl;
  if (Controller* controller = _controller.Get()) controller->control = mode;
  if (CameraControl* camera = cameraControl.Get()) camera->control = mode;
  // Enabling the tilt reader takes the phone's attitude at the tap as level.
  if (!stick) {
    if (Accelerometer* reader = _accelerometer.Get()) reader->SetEnabled(true);
  }
  // Exactly one of the two is shown: the joystick, or the calibrate icon that goes with tilt.
  Show(joystick, stick);
  Show(calibrateIcon, !stick);
  if (manager) manager->SetMultiTouch(stick);
}

}  // namespace qv
