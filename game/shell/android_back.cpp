/*
 * Turns a released back key into one action chosen by the current back state. FrameStep polls the
 * input and Dispatch picks the operation, so what a press does depends on who wrote the state
 * last. The exit box is run here too: OpenExit shows it and tweens it in, CloseExitTimer later
 * turns the state to closeExit, and CloseExit hides the box, resets its looks and returns to
 * openExit.
 */
#include "game/shell/android_back.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/gameplay.h"
#include "game/core/replay_player.h"
#include "game/shell/audio_manager.h"
#include "game/shell/dialog_box.h"
#include "game/shell/panel_screen.h"

namespace qv {

namespace {
constexpr std::string_view menuScene = "Menu";
}  // namespace

Handle<AndroidBack> AndroidBack::instance;

void AndroidBack::SetState(BackState state) {
  if (AndroidBack* live = Instance()) live->state = state;
}

BackState AndroidBack::CurrentState() {
  const AndroidBack* live = Instance();
  return live ? live->state : BackState::none;
}

void AndroidBack::DeclareFields(FieldList& fields) {
  fields.AddEnum("state", state, BackStateNames());
  fields.AddEnum("stateSave", stateSave, BackStateNames());
  fields.Add("ballsScript", ballsScript);
  fields.Add("settingsScript", settingsScript);
  fields.Add("levelsScript", levelsScript);
  fields.Add("statisticScript", statisticScript);
  fields.Add("infoScript", infoScript);
  fields.Add("dialogBoxScript", dialogBoxScript);
  fields.Add("gameplayScript", gameplayScript);
  fields.Add("exitBox", exitBox);
  fields.Add("window", window);
  fields.Add("windowScale", windowScale);
  fields.Add("levelName", levelName);
}

// No duplicate rule: the newest back key handler takes over.
void AndroidBack::OnCreate() { instance = this; }

// Only the current holder clears the handle: a newer handler may already have taken over, and an
// older one destroyed after it must not wipe that out.
void AndroidBack::OnDestroy() {
  if (Instance() == this) instance.Reset();
}

void AndroidBack::Start() {
  // Back presses do nothing from here until other code writes a state. Outside the menu Start ends
  // early and blackout stays unset, which the exit box methods allow for with their null checks.
  state = BackState::none;
  levelName = gameObject().engine().activeScene();
  if (levelName != menuScene) return;
  // The first OpenExit needs a small window to grow from: with the default scale it tweens from
  // 0.5 to 1 in 0.25 s.
  if (window) window->SetLocalScale(windowScale);
  if (exitBox) blackout = exitBox->GetComponent<Image>();
}

void AndroidBack::FrameStep() {
  // Over a replay the back key leaves the replay; its player sees to that.
  if (ReplayPlayer::Playing()) return;
  if (Input::backReleased()) Dispatch();
}

// The dispatch never writes the state itself; the operations it calls do.
void AndroidBack::Dispatch() {
  switch (state) {
    case BackState::none: break;
    case BackState::balls: CloseScreen(ballsScript); break;
    case BackState::settings: CloseScreen(settingsScript); break;
    case BackState::levels: CloseScreen(levelsScript); break;
    case BackState::statistic: CloseScreen(statisticScript); break;
    case BackState::info: CloseScreen(infoScript); break;
    case BackState::dialogBox:
      if (dialogBoxScript) dialogBoxScript->Close();
      break;
    case BackState::openExit:
      OpenExit();
      // The delay of 0.3 s is longer than the 0.25 s window tween. The timer is set on the key
      // path only; OpenExit by itself leaves the state as it was.
      Invoke(&AndroidBack::CloseExitTimer, exitTimerDelay);
      break;
    case BackState::closeExit: CloseExit(); break;
    case BackState::gameplay: ResumeGameplay(); break;
    case BackState::pause: PauseGameplay(); break;
  }
}

void AndroidBack::CloseScreen(const Handle<PanelScreen>& screen) {
  if (screen) screen->Close();
}

// Only the pause panel resumes; the checkpoint and finish panels wait for
// their own buttons.
void AndroidBack::ResumeGameplay() {
  if (gameplayScript && gameplayScript->resumeState == 0) gameplayScript->Resume();
}

void AndroidBack::PauseGameplay() {
  if (gameplayScript) gameplayScript->ForcedPause();
}

void AndroidBack::OpenExit() {
  if (exitBox) exitBox->SetActive(true);
  if (window) TweenLocalScale(*window, {1, 1, 1}, windowTweenTime);
  if (blackout) TweenAlpha(*blackout, blackoutAlpha, windowTweenTime);
  if (AudioManager* audio = AudioManager::Instance()) audio->Warning();
}

void AndroidBack::CloseExitTimer() { state = BackState::closeExit; }

void AndroidBack::CloseExit() {
  if (exitBox) exitBox->SetActive(false);
  if (window) {
    // The tween has to go before the scale is reset, or one still running would write over the
    // reset value.
    KillTweens(*window);
    window->SetLocalScale(windowScale);
  }
  if (blackout) {
    KillTweens(blackout->gameObject().Id());
    // Fully transparent again, so that the next OpenExit fades from 0 up to 0.7.
    blackout->SetColor({0, 0, 0, 0});
  }
  if (AudioManager* audio = AudioManager::Instance()) audio->Click();
  state = BackState::openExit;
}

void AndroidBack::ExitGame() {
  Platform::Quit();
  Log::Info("Exit App");
}

}  // namespace qv
