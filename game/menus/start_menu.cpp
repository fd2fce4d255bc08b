/*
 * Puts the menu's parts at their hidden places and then runs one of two timed sequences, chosen by
 * whether the manager still holds a level number. Both start the music and the camera move, then
 * bring in the play button and side bar, and end in FinishLayout. The waits between the steps add
 * up, so changing one delay shifts everything after it.
 */
#include "game/menus/start_menu.h"

#include <string>

#include "engine/audio/audio_listener.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/game_manager.h"
#include "game/menus/menu_calls.h"
#include "game/shell/android_back.h"
#include "game/shell/dialog_box.h"
#include "game/shell/loading.h"

namespace qv {

void StartMenu::DeclareFields(FieldList& fields) {
  fields.Add("mainCamera", mainCamera);
  fields.Add("quorvel", quorvel);
  fields.Add("playButton", playButton);
  fields.Add("tabBar", tabBar);
  fields.Add("sideBar", sideBar);
  fields.Add("fader", fader);
  fields.Add("coinsText", coinsText);
}

void StartMenu::Start() {
  ShowCoins();
  GameManager* game = GameManager::Instance();
  const int currentLevel = game ? game->currentLevel : 0;
  // Done before either sequence starts, so that no part is seen at rest and then jumps away to be
  // animated in.
  HideMenu();
  if (currentLevel != 0) {
    // A level left from its pause panel stopped time; the return waits in
    // scaled time.
    Time::SetTimeScale(1);
    // The manager cannot be null here: without one, currentLevel is 0 and this branch is not
    // entered.
    game->currentLevel = 0;
    StartSequence(BackToMenu());
    if (Loading* loading = Loading::Instance()) loading->StartScene();
    return;
  }
  ShowFader(true);
  StartSequence(MenuIntro());
}

Sequence StartMenu::MenuIntro() {
  // Silenced first so that the fade below rises from zero.
  AudioListener::SetVolume(0);
  menu::PlayMenuMusic();
  menu::FadeListenerVolume(1, listenerFadeTime);
  if (mainCamera) TweenPosition(*mainCamera, cameraRest, introCameraTime).SetEase(Ease::OutSine);
  co_await WaitForSeconds(introFaderDelay);
  if (fader) TweenAlpha(*fader, 0, introFaderTime);
  co_await WaitForSeconds(introPlayDelay);
  GrowPlayButton();
  SlideSideBarIn(introSideBarTime);
  co_await WaitForSeconds(introLogoDelay);
  // The cover starts to fade at 0.4 s and is clear at 1.4 s. This point comes at 0.4 + 0.75 + 0.27
  // = 1.42 s, just late enough to switch it off unseen.
  ShowFader(false);
  FinishLayout(introTabBarTime);
}

// Shorter than the intro and without the cover: the play button grows at 0.5 s, the logo and tab
// bar follow at 0.75 s.
Sequence StartMenu::BackToMenu() {
  menu::PlayMenuMusic();
  menu::FadeListenerVolume(1, listenerFadeTime);
  if (mainCamera) TweenPosition(*mainCamera, cameraRest, returnCameraTime).SetEase(Ease::InOutSine);
  co_await WaitForSeconds(returnPlayDelay);
  GrowPlayButton();
  SlideSideBarIn(returnSideBarTime);
  co_await WaitForSeconds(returnLogoDelay);
  FinishLayout(returnTabBarTime);
}

void StartMenu::ShowCoins() {
  const GameManager* game = GameManager::Instance();
  if (coinsText && game) coinsText->text = std::to_string(game->Coins());
}

void StartMenu::HideMenu() {
  if (quorvel) quorvel->SetLocalScale(logoHiddenScale);
  if (playButton) playButton->SetLocalScale(playHiddenScale);
  if (tabBar) tabBar->SetLocalPosition(tabBarHidden);
  if (sideBar) sideBar->SetAnchoredPosition(sideBarHidden);
}

void StartMenu::ShowFader(bool shown) {
  if (fader) fader->gameObject().SetActive(shown);
}

void StartMenu::GrowPlayButton() {
  if (playButton) TweenLocalScale(*playButton, playRestScale, playGrowTime).SetEase(Ease::OutElastic);
}

void StartMenu::SlideSideBarIn(float duration) {
  if (sideBar) TweenAnchoredPosition(*sideBar, sideBarRest, duration).SetEase(Ease::InOutSine);
}

void StartMenu::FinishLayout(float tabBarTime) {
  if (quorvel) TweenLocalScale(*quorvel, logoRestScale, logoGrowTime).SetEase(Ease::OutBack);
  if (tabBar) TweenLocalPosition(*tabBar, tabBarRest, tabBarTime).SetEase(Ease::InOutSine);
  // The back key is handed over as these last tweens start, not when they end.
  AndroidBack::SetState(BackState::openExit);
  // A level that could not be opened brought the player back here: say why.
  const std::string failure = Loading::TakeLoadFailure();
  if (DialogBox* box = DialogBox::Instance(); box && !failure.empty()) box->Open(failure);
}

}  // namespace qv
