#include "game/shell/loading.h"

#include "engine/core/log.h"

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/game_manager.h"
#include "game/services/analytics_events.h"
#include "game/shell/android_back.h"
#include "game/shell/audio_manager.h"
#include "game/shell/wait_for_real_seconds.h"

namespace qv {

namespace {
const Color clearBlack{0, 0, 0, 0};
const Color opaqueWhite{1, 1, 1, 1};
}  // namespace

Handle<Loading> Loading::instance;
std::string Loading::loadFailure;

void Loading::DeclareFields(FieldList& fields) {
  fields.Add("sceneName", sceneName);
  fields.Add("loadingScreen", loadingScreen);
  fields.Add("fader", fader);
  fields.Add("faderWhite", faderWhite);
  fields.Add("disableClick", disableClick);
}

void Loading::OnCreate() {
  if (Loading* live = Instance(); live && live != this) {
    gameObject().engine().DestroyImmediate(gameObject());
    return;
  }
  instance = this;
}

void Loading::OnDestroy() {
  if (Instance() == this) instance.Reset();
}

void Loading::LoadLevel(int levelNum) {
  sceneName = levelScenePrefix + std::to_string(levelNum);
  if (GameManager* game = GameManager::Instance()) game->currentLevel = levelNum;
  StartSequence(LoadingScene());
}

void Loading::LoadMenu() {
  sceneName = menuScene;
  if (GameManager* game = GameManager::Instance()) game->restartLevel = false;
  StartSequence(LoadingScene());
  AndroidBack::SetState(BackState::none);
}

void Loading::Restart() {
  if (GameManager* game = GameManager::Instance()) game->restartLevel = true;
  StartSequence(Restarting());
  if (!disableClick) {
    if (AudioManager* audio = AudioManager::Instance()) audio->Click();
  }
  AndroidBack::SetState(BackState::none);
  if (AnalyticsEvents* analytics = AnalyticsEvents::Instance()) analytics->RestartLevel();
}

void Loading::StartScene() { StartSequence(StartingScene()); }

void Loading::RestartScene() { StartSequence(RestartingScene()); }

// The way out runs in real time, so a paused level can be left. The scene
// name is read only at the load, so the later of two calls decides.
Sequence Loading::LoadingScene() {
  PrepareFader(clearBlack);
  FadeFader(1, fadeOutTime, true);
  FadeOutListener();
  co_await WaitForRealSeconds(fadeOutTime);
  ShowLoadingScreen(true);
  FadeFader(0, revealTime, true);
  co_await WaitForRealSeconds(loadingScreenHold);
  co_await LoadOrReturnToMenu(sceneName);
}

Sequence Loading::StartingScene() {
  ShowLoadingScreen(true);
  PrepareFader(clearBlack);
  co_await WaitForSeconds(entryHold);
  FadeFader(1, entryFadeTime, false);
  co_await WaitForSeconds(entryFadeTime);
  ShowLoadingScreen(false);
  FadeFader(0, entryFadeTime, false);
  co_await WaitForSeconds(entryFadeTime);
  HideFader();
}

Sequence Loading::Restarting() {
  PrepareFader(faderWhite);
  FadeFader(1, restartFadeTime, true);
  co_await WaitForRealSeconds(restartFadeTime);
  co_await LoadOrReturnToMenu(gameObject().engine().activeScene());
}

Sequence Loading::LoadOrReturnToMenu(std::string scene) {
  Engine& engine = gameObject().engine();
  if (engine.LoadScene(scene)) {
    // A load that works ends this scene, and this sequence with it, at the
    // end of this frame; still running on the next one means it failed.
    co_await NextFrame();
  }
  // Another load asked for first ends this scene at the end of the frame;
  // nothing failed here.
  if (!engine.pendingScene().empty()) co_return;
  const std::string reason = engine.lastSceneError();
  Log::Error("could not open " + scene + ": " + reason);
  if (scene == menuScene) co_return;  // nowhere safer to go
  loadFailure = scene.rfind(levelScenePrefix, 0) == 0
                    ? "LEVEL " + scene.substr(std::string(levelScenePrefix).size()) + " COULD NOT BE OPENED\n" + reason
                    : scene + " COULD NOT BE OPENED\n" + reason;
  engine.LoadScene(menuScene);
}

std::string Loading::TakeLoadFailure() { return std::exchange(loadFailure, {}); }

Sequence Loading::RestartingScene() {
  PrepareFader(opaqueWhite);
  FadeFader(0, restartEntryTime, false);
  co_await WaitForSeconds(restartEntryTime);
  HideFader();
}

void Loading::ShowLoadingScreen(bool shown) {
  if (loadingScreen) loadingScreen->SetActive(shown);
}

void Loading::PrepareFader(const Color& color) {
  if (!fader) return;
  KillTweens(fader->gameObject().Id());
  fader->SetColor(color);
  fader->SetEnabled(true);
}

void Loading::HideFader() {
  if (fader) fader->SetEnabled(false);
}

void Loading::FadeFader(float alpha, float duration, bool unscaled) {
  if (fader) TweenAlpha(*fader, alpha, duration).SetUnscaled(unscaled);
}

// The receiving scene's intro fades the listener up again, which replaces
// what is left of this fade.
void Loading::FadeOutListener() {
  if (AudioManager* audio = AudioManager::Instance()) audio->FadeListenerVolume(0, listenerFadeTime, true);
}

}  // namespace qv
