/*
 * Runs one level: it wires the scene, then moves the run between countdown, play, pause, fall and
 * checkpoint return. playGame tells whether a run is live, and resumeState tells Resume which way
 * to go on. Pause, recalibration and checkpoint return all lead back through CalibrationTimer,
 * whose countdown ends in HandBallToPlayer, where the controls and the drop check are switched on.
 * A fall found by HeightCheck or a crash reported to GameOver goes through BallDrop to the
 * checkpoint panel or to a level restart. The timed steps are sequences, so some changes of course
 * must stop the running ones first.
 */
#include "game/core/gameplay.h"

#include "engine/core/engine.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/control/accelerometer.h"
#include "game/control/back_position.h"
#include "game/control/camera_control.h"
#include "game/control/controller.h"
#include "game/control/joystick.h"
#include "game/control/look_at.h"
#include "game/control/rotation.h"
#include "game/core/game_manager.h"
#include "game/core/pref_keys.h"
#include "game/core/replay_player.h"
#include "game/core/run_recorder.h"
#include "game/core/time_count.h"
#include "game/mechanisms/barrel.h"
#include "game/mechanisms/black_button.h"
#include "game/mechanisms/laser_platform.h"
#include "game/mechanisms/white_button.h"
#include "game/services/analytics_events.h"
#include "game/shell/android_back.h"
#include "game/shell/audio_manager.h"
#include "game/shell/audio_state.h"
#include "game/shell/loading.h"
#include "game/shell/wait_for_real_seconds.h"

namespace qv {

namespace {

constexpr float panelSlideSeconds = 0.15f;
constexpr float blackoutFadeSeconds = 0.25f;
// One pulse lasts 0.1 + 0.5 = 0.6 seconds, so the countdown from 3 takes about 1.8 seconds of real
// time.
constexpr float pulseGrowSeconds = 0.1f;
constexpr float pulseShrinkSeconds = 0.5f;
constexpr float dropPanelDelay = 1.5f;
// Counted from the end of dropPanelDelay: the ball is frozen 1.5 + 2 = 3.5 seconds after the drop
// begins.
constexpr float dropSettleDelay = 2;
constexpr float checkpointPanelSeconds = 0.5f;
constexpr float checkpointBurstSeconds = 1.25f;
constexpr float flashSeconds = 0.5f;
constexpr Color transparentBlack{0, 0, 0, 0};
constexpr Vec3 one{1, 1, 1};
constexpr Vec3 zero{0, 0, 0};
constexpr Vec3 checkpointRaysScale{1.3f, 1.3f, 1.3f};
constexpr Vec3 badgeParked{0.5f, 0.5f, 0.5f};
constexpr int lastLevel = 30;

// Like the helpers below, this accepts an empty handle and does nothing, so a level may leave out
// an object it does not use.
void Show(const Handle<GameObject>& object, bool visible) {
  if (GameObject* target = object.Get()) target->SetActive(visible);
}

template <class T>
void Switch(const Handle<T>& behaviour, bool enabled) {
  if (T* target = behaviour.Get()) target->SetEnabled(enabled);
}

RectTransform* RectOf(const Handle<GameObject>& object) {
  GameObject* target = object.Get();
  // Null also comes back for an object whose transform is not a RectTransform.
  return target ? dynamic_cast<RectTransform*>(&target->transform()) : nullptr;
}

template <class T>
T* ComponentOf(const Handle<GameObject>& object) {
  GameObject* target = object.Get();
  return target ? target->GetComponent<T>() : nullptr;
}

void SetBackState(BackState state) { AndroidBack::SetState(state); }

AnalyticsEvents* Analytics() { return AnalyticsEvents::Instance(); }

// Gathers every component of type T on the active scene objects.
template <class T>
std::vector<Handle<T>> Gather(const Engine& engine) {
  std::vector<Handle<T>> list;
  for (T* found : engine.FindObjectsOfType<T>()) list.emplace_back(found);
  return list;
}

// Empties the entries whose mechanism has been used.
template <class T, class Used>
void Prune(std::vector<Handle<T>>& list, Used used) {
  // Entries are emptied, not erased, so the list keeps its length and ForEach skips the gaps.
  for (Handle<T>& entry : list) {
    if (T* mechanism = entry.Get(); mechanism && used(*mechanism)) entry.Reset();
  }
}

template <class T, class Call>
void ForEach(const std::vector<Handle<T>>& list, Call call) {
  for (const Handle<T>& entry : list) {
    if (T* mechanism = entry.Get()) call(*mechanism);
  }
}

}  // namespace

Handle<Gameplay> Gameplay::instance;

void Gameplay::DeclareFields(FieldList& fields) {
  fields.Add("playerBall", playerBall);
  fields.Add("dropHeight", dropHeight);
  fields.Add("mainCamera", mainCamera);
  fields.Add("gameplay", gameplay);
  fields.Add("pause", pause);
  fields.Add("checkpoint", checkpoint);
  fields.Add("calibrate", calibrate);
  fields.Add("finish", finish);
  fields.Add("menuButtons", menuButtons);
  fields.Add("resumeState", resumeState);
  fields.Add("blackout", blackout);
  fields.Add("fader", fader);
  fields.Add("starsTotal", starsTotal);
  fields.Add("starsCount", starsCount);
  fields.Add("joystick", joystick);
  fields.Add("checkpointIcon", checkpointIcon);
  fields.Add("calibrateIcon", calibrateIcon);
  fields.Add("buttonTimer", buttonTimer);
  fields.Add("buttonTimerText", buttonTimerText);
  fields.Add("buttonTimerScript", buttonTimerScript);
  fields.Add("checkpointCollect", checkpointCollect);
  fields.Add("playGame", playGame);
  fields.Add("disableClick", disableClick);
  fields.Add("control", control);
  fields.Add("calibrateTimer", calibrateTimer);
  fields.Add("_checkpointTitle", _checkpointTitle);
  fields.Add("_checkpointRays", _checkpointRays);
  fields.Add("_checkpointDiskette", _checkpointDiskette);
  fields.Add("checkpointPos", checkpointPos);
  fields.Add("checkpointRotate", checkpointRotate);
  fields.Add("checkpointParent", checkpointParent);
  fields.Add("currentLevel", currentLevel);
  fields.Add("nextLevel", nextLevel);
  fields.Add("levelPrefs", levelPrefs);
  fields.Add("nextLevelPrefs", nextLevelPrefs);
  fields.Add("audioStateArray", audioStateArray);
  fields.Add("backPositionArray", backPositionArray);
  fields.Add("laserPlatformArray", laserPlatformArray);
  fields.Add("barrelArray", barrelArray);
  fields.Add("whiteButtonArray", whiteButtonArray);
  fields.Add("blackButtonArray", blackButtonArray);
  DeclareFinishFields(fields);
}

void Gameplay::OnCreate() {
  // Only one Gameplay may be live; a second one destroys its object before it registers itself.
  if (Gameplay* live = Instance(); live && live != this) {
    gameObject().engine().DestroyImmediate(gameObject());
    return;
  }
  instance = this;
}

// ---- Start: wiring of the level ---------------------------------------------

void Gameplay::Start() {
  // The order matters: ParkPanels moves the panels whose handles TakeReferences fills, and the
  // star total must be known before SetStarsCollect writes the text, for example "0/12" with
  // twelve stars.
  TakeReferences();
  ParkPanels();
  starsTotal = static_cast<int>(gameObject().engine().FindAllWithTag("Star").size());
  SetStarsCollect(0);
  TakeLevelNumbers();
  StartFinish();
  GatherMechanisms();
  // The run is not live yet; CalibrationTimer sets the flag when a countdown begins.
  playGame = false;
  // The back key of this scene pauses and resumes this run.
  if (AndroidBack* back = AndroidBack::Instance(); back && !back->gameplayScript) back->gameplayScript = this;
}

void Gameplay::TakeReferences() {
  if (GameObject* ball = playerBall.Get()) {
    _transform = &ball->transform();
    _rigidBody = ball->GetComponent<Rigidbody>();
    _controller = ball->GetComponent<Controller>();
    _accelerometer = ball->GetComponent<Accelerometer>();
  }
  _cameraControl = ComponentOf<CameraControl>(mainCamera);
  _lookAt = ComponentOf<LookAt>(mainCamera);
  _rotation = ComponentOf<Rotation>(mainCamera);
  _pause = RectOf(pause);
  _menuButtons = RectOf(menuButtons);
  if (GameObject* timer = calibrateTimer.Get()) _calibrateTimer = &timer->transform();
  _calibrateTimerText = ComponentOf<Text>(calibrateTimer);
  _checkpointIcon = RectOf(checkpointIcon);
  _buttonTimer = RectOf(buttonTimer);
  _joystick = ComponentOf<Joystick>(joystick);
  // In a level with a timed button, its RedButton child replaces whatever the field held; in other
  // levels the field stays as it was.
  if (GameObject* timerButton = gameObject().engine().Find("TimerButton")) {
    if (Transform* red = timerButton->transform().FindChild("RedButton")) {
      buttonTimerScript = red->gameObject().GetComponent<BlackButton>();
    }
  }
  _timeCountScript = GetComponent<TimeCount>();
}

void Gameplay::ParkPanels() {
  if (RectTransform* rect = _pause.Get()) rect->SetLocalPosition(pauseHidden);
  ParkCheckpointPanel();
  if (Transform* timer = _calibrateTimer.Get()) timer->SetLocalScale(timerScale);
  if (RectTransform* icon = _checkpointIcon.Get()) icon->SetLocalScale(badgeParked);
}

void Gameplay::TakeLevelNumbers() {
  // Without a manager the field keeps its own value, and the next level and both keys follow from
  // that. Level 4, for example, gives nextLevel 5 and the progress keys of 4 and 5.
  if (GameManager* manager = GameManager::Instance()) currentLevel = manager->currentLevel;
  nextLevel = currentLevel + 1;
  levelPrefs = pref::LevelProgressKey(currentLevel);
  nextLevelPrefs = pref::LevelProgressKey(nextLevel);
}

void Gameplay::GatherMechanisms() {
  const Engine& engine = gameObject().engine();
  audioStateArray = Gather<AudioState>(engine);
  backPositionArray = Gather<BackPosition>(engine);
  laserPlatformArray = Gather<LaserPlatform>(engine);
  barrelArray = Gather<Barrel>(engine);
  whiteButtonArray = Gather<WhiteButton>(engine);
  blackButtonArray = Gather<BlackButton>(engine);
}

void Gameplay::SetStarsCollect(int value) {
  _starsCollect = value;
  if (Text* text = starsCount.Get()) text->text = std::to_string(value) + "/" + std::to_string(starsTotal);
}

// ---- Pause and resume -------------------------------------------------------

void Gameplay::Pause() {
  // Only the event is added here. ForcedPause notes its own event and calls PauseRun directly, so
  // one pause is never noted as two.
  NoteRunEvent(RunEvent::Pause);
  PauseRun();
}

void Gameplay::PauseRun() {
  // With the flag down, losing focus while paused does not force another pause.
  playGame = false;
  // Scaled time stands still from here on, so the panel and blackout tweens below must be unscaled
  // or they would not move.
  Time::SetTimeScale(0);
  SetTimerEnabled(false);
  // Resume reads this to pick the countdown instead of the checkpoint or the next level.
  resumeState = resumePause;
  SetPlayerControls(false);
  Show(gameplay, false);
  Show(pause, true);
  if (RectTransform* rect = _pause.Get()) TweenLocalPosition(*rect, zero, panelSlideSeconds).SetUnscaled();
  ShowBlackout(transparentBlack, blackoutColor.a, blackoutFadeSeconds);
  if (AudioManager* audio = AudioManager::Instance()) {
    const GameManager* manager = GameManager::Instance();
    // With music off the ambient background plays, and a pause stops it.
    if (manager && manager->Music()) {
      audio->PauseMusic();
    } else {
      audio->StopMusic();
    }
  }
  SetMechanismSounds(false);
  // ForcedPause raises disableClick beforehand, so a pause the player did not ask for makes no
  // click. Resume lowers it again.
  if (!disableClick) PlayClick();
  SetMultiTouch(false);
  SetBackState(BackState::gameplay);
}

void Gameplay::ForcedPause() {
  NoteRunEvent(RunEvent::ForcedPause);
  // A countdown may be running. Left alive, it would set the time scale back to 1 and hand over
  // the ball behind the pause panel.
  StopAllSequences();
  Show(calibrate, false);
  disableClick = true;
  PauseRun();
}

void Gameplay::OnFocus(bool hasFocus) {
  // A replay plays the run's own focus losses; the real ones hold the replay.
  if (ReplayPlayer::Playing()) return;
  // playGame is already true during the countdown, so losing focus then also pauses. After a fall
  // or during a pause it is false and nothing happens.
  if (!hasFocus && playGame) ForcedPause();
}

void Gameplay::Resume() {
  NoteRunEvent(RunEvent::Resume);
  switch (resumeState) {
    case resumeFinish:
      if (Loading* loading = Loading::Instance()) {
        // Level 30 has no successor and returns to the menu; level 29 loads level 30.
        if (currentLevel == lastLevel) {
          loading->LoadMenu();
        } else {
          loading->LoadLevel(nextLevel);
        }
      }
      break;
    case resumeCheckpoint:
      ResumeCheckpoint();
      break;
    case resumePause:
      if (RectTransform* rect = _pause.Get()) TweenLocalPosition(*rect, pauseHidden, panelSlideSeconds).SetUnscaled();
      Show(calibrate, true);
      // Only the camera comes back at once. The ball's controller and the tilt reader wait for
      // HandBallToPlayer, and time stays frozen until the countdown ends.
      Switch(_cameraControl, true);
      StartSequence(CalibrationTimer());
      break;
    default:
      break;
  }
  PlayClick();
  disableClick = false;
}

void Gameplay::MovePause(const Vec3& pos, float timer) {
  if (RectTransform* rect = _pause.Get()) TweenLocalPosition(*rect, pos, timer).SetUnscaled();
}

// ---- Countdown --------------------------------------------------------------

Sequence Gameplay::CalibrationTimer() {
  SetBackState(BackState::pause);
  playGame = true;
  // The run's clock stays off until HandBallToPlayer, so the countdown does not count towards the
  // time.
  SetTimerEnabled(false);
  SetCountdownText("3");
  const GameManager* manager = GameManager::Instance();
  // Read afresh for every countdown, so a control chosen during the pause takes effect on
  // resuming. Without a manager the ball is tilted.
  control = manager ? manager->ControlInEffect() : Controller::tiltControl;
  SetMultiTouch(control != Controller::tiltControl);
  if (Joystick* stick = _joystick.Get()) stick->ResetJoystick();
  co_await CountdownPulse();
  SetCountdownText("2");
  co_await CountdownPulse();
  SetCountdownText("1");
  co_await CountdownPulse();
  // After a pause this is the step that unfreezes the game. After a recalibration or a checkpoint
  // return time was already running.
  Time::SetTimeScale(1);
  Show(gameplay, true);
  Show(pause, false);
  Show(calibrate, false);
  Switch(blackout, false);
  HandBallToPlayer();
  // The counterpart of PauseRun: paused music goes on where it stopped, while the background that
  // was stopped has to be started again.
  if (AudioManager* audio = AudioManager::Instance()) {
    if (manager && manager->Music()) {
      audio->ResumeMusic();
    } else {
      audio->GameplayMusic();
    }
  }
  SetMechanismSounds(true);
}

// Unscaled tweens and real-time waits: the countdown runs while the game is
// still frozen after a pause.
Sequence Gameplay::CountdownPulse() {
  if (Transform* timer = _calibrateTimer.Get()) TweenLocalScale(*timer, one, pulseGrowSeconds).SetUnscaled();
  co_await WaitForRealSeconds(pulseGrowSeconds);
  // The number shrinks back to its parked scale, so the next pulse grows from the same size.
  if (Transform* timer = _calibrateTimer.Get()) TweenLocalScale(*timer, timerScale, pulseShrinkSeconds).SetUnscaled();
  co_await WaitForRealSeconds(pulseShrinkSeconds);
}

void Gameplay::HandBallToPlayer() {
  Controller* controller = _controller.Get();
  CameraControl* camera = _cameraControl.Get();
  // Ball and camera must follow the same control, and both learn it before they are enabled.
  if (controller) controller->control = control;
  if (camera) camera->control = control;
  const bool tilt = control == Controller::tiltControl;
  // Enabling the tilt reader takes the device's present pose as level.
  if (tilt) Switch(_accelerometer, true);
  Show(joystick, !tilt);
  Show(calibrateIcon, tilt);
  if (controller) controller->SetEnabled(true);
  if (camera) {
    camera->SetEnabled(true);
    // PlaceBallAtCheckpoint turns swiping off for the time of the countdown; it comes back here.
    camera->swipeRotate = true;
  }
  SetTimerEnabled(true);
  InvokeDropCheck(true);
}

void Gameplay::Calibrate() {
  NoteRunEvent(RunEvent::Calibrate);
  Switch(_controller, false);
  // The tilt reader takes its level pose when it is enabled, so it has to go off now for
  // HandBallToPlayer to take a new one.
  Switch(_accelerometer, false);
  Show(gameplay, false);
  if (Image* image = blackout.Get()) {
    image->SetColor(blackoutColor);
    image->SetEnabled(true);
  }
  SetCountdownText("3");
  Show(calibrate, true);
  // Time is not frozen here. A ball that falls during the countdown is noticed by the first check
  // after it, which HandBallToPlayer schedules without delay.
  InvokeDropCheck(false);
  StartSequence(CalibrationTimer());
  if (AnalyticsEvents* analytics = Analytics()) analytics->TiltCalibration();
}

// ---- Falls and crashes -------------------------------------------------------

void Gameplay::InvokeDropCheck(bool state) {
  if (state) {
    // One schedule: switching it on again replaces the earlier one.
    CancelInvoke(&Gameplay::HeightCheck);
    InvokeRepeating(&Gameplay::HeightCheck, 0, dropCheckPeriod);
  } else {
    // Called without an argument, this is not limited to HeightCheck: any other invoke pending on
    // this component goes too.
    CancelInvoke();
  }
}

void Gameplay::HeightCheck() {
  const Transform* ball = _transform.Get();
  // The height must be strictly below the limit: with dropHeight at -10, a ball at -10 is still in
  // play and one at -10.1 has fallen.
  if (!ball || !(ball->position().y < dropHeight)) return;
  // The check stops first. Otherwise the next period would find the ball still below the limit,
  // start another BallDrop and count the same fall again.
  InvokeDropCheck(false);
  TakeBallFromPlayer();
  SetTimerEnabled(false);
  StartSequence(BallDrop());
  pref::falls.Raise();
  if (AnalyticsEvents* analytics = Analytics()) analytics->Falls();
  SetMultiTouch(false);
  SetBackState(BackState::none);
}

void Gameplay::GameOver() {
  // BallDrop lowers playGame, so further hits reported while the ball goes down are ignored and
  // the crash is counted once.
  if (!playGame) return;
  TakeBallFromPlayer();
  SetMultiTouch(false);
  StartSequence(BallDrop());
  pref::crashes.Raise();
}

// The camera stays where it is and turns to watch the ball go.
void Gameplay::TakeBallFromPlayer() {
  Show(gameplay, false);
  SetPlayerControls(false);
  // CameraControl has just been switched off, so LookAt alone turns the camera.
  // PlaceBallAtCheckpoint ends this.
  Switch(_lookAt, true);
}

Sequence Gameplay::BallDrop() {
  playGame = false;
  // The buttons start from below, and ShowCheckpointPanel slides them up to their place.
  if (RectTransform* rect = _menuButtons.Get()) rect->SetLocalPosition(menuButtonsBelow);
  co_await WaitForSeconds(dropPanelDelay);
  // With a checkpoint the player decides when to go on, and Resume is told to return there.
  // Without one the level restarts by itself.
  if (checkpointCollect) {
    resumeState = resumeCheckpoint;
    ShowCheckpointPanel();
  } else {
    RestartLevel();
  }
  co_await WaitForSeconds(dropSettleDelay);
  // Stops the ball from falling on behind the panel. ResumeCheckpoint has to cancel this step when
  // the player is quicker.
  if (Rigidbody* body = _rigidBody.Get()) body->SetKinematic(true);
}

void Gameplay::RestartLevel() {
  if (Loading* loading = Loading::Instance()) {
    loading->disableClick = true;
    loading->Restart();
  }
}

// ---- Checkpoints ------------------------------------------------------------

void Gameplay::CheckpointCollect(const Vec3& pos, int rotate, Transform* parent) {
  checkpointCollect = true;
  // The position is local to `parent`, since PlaceBallAtCheckpoint sets the parent first and then
  // the local position. A checkpoint on a moving platform therefore moves with it; with a null
  // parent the position is a world position.
  checkpointPos = pos;
  checkpointRotate = rotate;
  checkpointParent = parent;
  Show(checkpointIcon, true);
  if (RectTransform* icon = _checkpointIcon.Get()) TweenLocalScale(*icon, one, 1).SetEase(Ease::OutElastic);
  // SetPosition here pairs with UpdatePosition in CheckpointActivate, which runs when the player
  // returns to this checkpoint.
  ForEach(backPositionArray, [](BackPosition& back) { back.SetPosition(); });
  // What was used before the checkpoint leaves the lists, so ResetMechanisms later restores only
  // what was used after it.
  PruneMechanisms();
}

void Gameplay::PruneMechanisms() {
  Prune(laserPlatformArray, [](const LaserPlatform& laser) { return laser.touchedLaser; });
  Prune(barrelArray, [](const Barrel& barrel) {
    const MeshRenderer* mesh = barrel._mesh.Get();
    // A hidden mesh marks a used barrel. A barrel without a mesh stays in the list and is still
    // reset.
    return mesh && !mesh->enabled();
  });
  Prune(whiteButtonArray, [](const WhiteButton& button) { return button.pressed; });
  Prune(blackButtonArray, [](const BlackButton& button) { return button.pressed; });
}

void Gameplay::ResetMechanisms() {
  ForEach(laserPlatformArray, [](LaserPlatform& laser) { laser.EnableLaser(); });
  ForEach(barrelArray, [](Barrel& barrel) { barrel.EnableBarrel(); });
  ForEach(whiteButtonArray, [](WhiteButton& button) { button.ResetWhiteButton(); });
  ForEach(blackButtonArray, [](BlackButton& button) { button.ResetBlackButton(); });
}

void Gameplay::ShowCheckpointPanel() {
  Show(checkpoint, true);
  Show(menuButtons, true);
  if (RectTransform* title = _checkpointTitle.Get()) {
    TweenLocalPosition(*title, checkpointTitleShown, checkpointPanelSeconds);
  }
  if (RectTransform* rays = _checkpointRays.Get()) {
    TweenLocalScale(*rays, checkpointRaysScale, checkpointBurstSeconds).SetEase(Ease::OutElastic);
  }
  if (RectTransform* disk = _checkpointDiskette.Get()) {
    TweenLocalScale(*disk, one, checkpointBurstSeconds).SetEase(Ease::OutElastic);
  }
  if (RectTransform* rect = _menuButtons.Get()) TweenLocalPosition(*rect, zero, checkpointPanelSeconds);
  ShowBlackout(transparentBlack, blackoutColor.a, checkpointPanelSeconds);
}

void Gameplay::ParkCheckpointPanel() {
  // These are the starting places of the tweens in ShowCheckpointPanel. The panel is parked at
  // level start and after each return, so that it can play its entrance again.
  if (RectTransform* title = _checkpointTitle.Get()) title->SetLocalPosition(checkpointTitleHidden);
  if (RectTransform* rays = _checkpointRays.Get()) rays->SetLocalScale(zero);
  if (RectTransform* disk = _checkpointDiskette.Get()) disk->SetLocalScale(zero);
  if (RectTransform* rect = _menuButtons.Get()) rect->SetLocalPosition(menuButtonsParked);
}

void Gameplay::ResumeCheckpoint() {
  // BallDrop may still be waiting to freeze the ball. If the panel opens at 1.5 seconds and the
  // player resumes at 2.5, the ball is placed at 3.0, and without this stop it would turn
  // kinematic at 3.5, in the middle of the countdown.
  StopAllSequences();
  StartSequence(CheckpointActivate());
  pref::checkpointActivated.Raise();
  if (AnalyticsEvents* analytics = Analytics()) analytics->ActivateCheckpoint();
}

Sequence Gameplay::CheckpointActivate() {
  // The ball is held still while the fader closes; PlaceBallAtCheckpoint releases it. The player
  // gets it back after 0.5 + 0.5 + 1.8 = 2.8 seconds.
  if (Rigidbody* body = _rigidBody.Get()) body->SetKinematic(true);
  if (Image* image = fader.Get()) {
    image->SetColor(faderWhite);
    image->SetEnabled(true);
  }
  if (Joystick* stick = _joystick.Get()) stick->ResetJoystick();
  if (Image* image = fader.Get()) TweenAlpha(*image, 1, flashSeconds);
  AudioManager* audio = AudioManager::Instance();
  // The resets below then play no activation cues.
  if (audio) audio->checkpointAudioMute = true;
  co_await WaitForSeconds(flashSeconds);

  if (gameObject().engine().Find("TimerButton")) {
    if (BlackButton* timed = buttonTimerScript.Get()) timed->ResetTimer();
  }
  // From here to ParkCheckpointPanel everything jumps to its new state in one go, while the fader
  // still covers the screen.
  ForEach(backPositionArray, [](BackPosition& back) { back.UpdatePosition(); });
  ResetMechanisms();
  // The dark backdrop is set at once, without a fade, so that it is already there when the fader
  // clears. CalibrationTimer switches it off.
  if (Image* image = blackout.Get()) {
    image->SetColor(blackoutColor);
    image->SetEnabled(true);
  }
  if (Image* image = fader.Get()) TweenAlpha(*image, 0, flashSeconds);
  PlaceBallAtCheckpoint();
  Show(checkpoint, false);
  Show(menuButtons, false);
  ParkCheckpointPanel();
  co_await WaitForSeconds(flashSeconds);

  Switch(fader, false);
  Show(calibrate, true);
  // The instance is looked up again because a second has passed in waits since the pointer was
  // taken.
  if ((audio = AudioManager::Instance())) audio->checkpointAudioMute = false;
  StartSequence(CalibrationTimer());
}

void Gameplay::PlaceBallAtCheckpoint() {
  if (Transform* ball = _transform.Get()) {
    // The parent comes first: the position below is meant in its space.
    ball->SetParent(checkpointParent.Get());
    ball->SetLocalPosition(checkpointPos);
    // The ball lies on its side (-90 about z) and its heading is 90 less than the checkpoint's
    // angle: 90 gives 0, and 0 gives -90. The camera below takes the angle unchanged.
    ball->SetEulerAngles({0, static_cast<float>(checkpointRotate) - 90, -90});
  }
  CameraControl* camera = _cameraControl.Get();
  if (camera) {
    camera->xDif = 0;
    camera->x = static_cast<float>(checkpointRotate);
  }
  // Bullet keeps a body's velocity across the kinematic switch: the ball
  // must come back at rest.
  if (Rigidbody* body = _rigidBody.Get()) {
    body->SetKinematic(false);
    body->SetVelocity(zero);
    body->SetAngularVelocity(zero);
  }
  if (camera) {
    camera->swipeRotate = false;
    camera->SetEnabled(true);
    camera->ZoomStart();
  }
  Switch(_lookAt, false);
}

// ---- Small helpers ----------------------------------------------------------

void Gameplay::ShowBlackout(const Color& from, float alpha, float seconds) {
  Image* image = blackout.Get();
  if (!image) return;
  image->SetColor(from);
  image->SetEnabled(true);
  // Unscaled because PauseRun calls this with time already stopped. `from` sets the colour and
  // first alpha, `alpha` only the final one.
  TweenAlpha(*image, alpha, seconds).SetUnscaled();
}

void Gameplay::SetPlayerControls(bool enabled) {
  // HandBallToPlayer does not use this to switch things on, because the accelerometer may run only
  // under tilt control.
  Switch(_controller, enabled);
  Switch(_accelerometer, enabled);
  Switch(_cameraControl, enabled);
}

void Gameplay::SetCountdownText(const std::string& text) {
  if (Text* label = _calibrateTimerText.Get()) label->text = text;
}

void Gameplay::SetTimerEnabled(bool enabled) { Switch(_timeCountScript, enabled); }

void Gameplay::SetMechanismSounds(bool enabled) {
  ForEach(audioStateArray, [enabled](AudioState& state) { enabled ? state.EnableSound() : state.DisableSound(); });
}

void Gameplay::SetMultiTouch(bool enabled) {
  if (GameManager* manager = GameManager::Instance()) manager->SetMultiTouch(enabled);
}

void Gameplay::PlayClick() {
  // disableClick is not tested here; a caller that must stay silent checks it first, as PauseRun
  // does.
  if (AudioManager* audio = AudioManager::Instance()) audio->Click();
}

// ---- Button timer HUD -------------------------------------------------------

void Gameplay::ButtonTimerStart() {
  Show(buttonTimer, true);
  if (RectTransform* rect = _buttonTimer.Get()) {
    TweenLocalPosition(*rect, buttonTimerShown, checkpointPanelSeconds).SetEase(Ease::OutSine);
  }
}

void Gameplay::ButtonTimerStop() {
  RectTransform* rect = _buttonTimer.Get();
  if (!rect) return;
  // The callback runs after the slide and hides the panel only then. It holds its own copy of the
  // handle, so it needs nothing from this object, and Show copes with a panel that is gone by that
  // time.
  Handle<GameObject> panel = buttonTimer;
  TweenLocalPosition(*rect, buttonTimerHidden, checkpointPanelSeconds)
      .SetEase(Ease::InSine)
      .OnComplete([panel] { Show(panel, false); });
}

void Gameplay::ButtonTimerUpdate(const std::string& timerText) {
  if (Text* text = buttonTimerText.Get()) text->text = timerText;
}

}  // namespace qv
