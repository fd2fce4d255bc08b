/*
 * Runs the ball shop: one index, selected, decides the preview, name, price and buy button, and
 * Initialize redraws them from it after a change. Start looks up the components and parks the
 * controls out of view. Open sends the main menu away and flies the camera, then a delayed
 * BallsMenu slides the controls in; Close drops what is still pending and plays the way back. The
 * back key state is none during both moves until a delayed call hands it over. Buying stores the
 * selection, the coins and the ownership entry, then closes.
 */
#include "game/menus/balls.h"

#include <string>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/game_manager.h"
#include "game/core/pref_keys.h"
#include "game/menus/menu_calls.h"
#include "game/menus/start_menu.h"
#include "game/services/analytics_events.h"
#include "game/shell/android_back.h"
#include "game/shell/disable_menu_buttons.h"

namespace qv {

void Balls::DeclareFields(FieldList& fields) {
  PanelScreen::DeclareFields(fields);
  fields.Add("mainCamera", mainCamera);
  fields.Add("quorvel", quorvel);
  fields.Add("playButton", playButton);
  fields.Add("tabBar", tabBar);
  fields.Add("sideBar", sideBar);
  fields.Add("title", title);
  fields.Add("nextButton", nextButton);
  fields.Add("backButton", backButton);
  fields.Add("footer", footer);
  fields.Add("notCoins", notCoins);
  fields.Add("statusBar", statusBar);
  fields.Add("priceText", priceText);
  fields.Add("buyButton", buyButton);
  fields.Add("buyButtonText", buyButtonText);
  fields.Add("activeButton", activeButton);
  fields.Add("inactiveButton", inactiveButton);
  fields.Add("activeTint", activeTint);
  fields.Add("inactiveTint", inactiveTint);
  fields.Add("ballObject", ballObject);
  fields.Add("ballRubber", ballRubber);
  fields.Add("selected", selected);
  fields.Add("prefs", prefs);
  fields.Add("purchased", purchased);
}

// The casts give null where a transform is no RectTransform, and MoveTo and SlideTo then skip that
// control. The controls are parked here because the slides in BallsMenu start from wherever they
// stand.
void Balls::Start() {
  disableMenuButtons = GetComponent<DisableMenuButtons>();
  selected = StoredSelection();
  if (ballObject) {
    ballTransform = &ballObject->transform();
    ballMesh = ballObject->GetComponent<MeshRenderer>();
    ballRenderer = ballMesh;
  }
  if (title) {
    titleTransform = dynamic_cast<RectTransform*>(&title->transform());
    titleText = title->GetComponentInChildren<Text>(true);
  }
  if (buyButton) {
    buyBtn = buyButton->GetComponentInChildren<Button>(true);
    buyImg = buyBtn ? buyBtn->gameObject().GetComponent<Image>() : nullptr;
  }
  if (statusBar) statusBarTransform = dynamic_cast<RectTransform*>(&statusBar->transform());
  MoveTo(titleTransform, titleHidden);
  MoveTo(nextButton, nextHidden);
  MoveTo(backButton, backHidden);
  MoveTo(footer, footerHidden);
  MoveTo(statusBarTransform, statusBarHidden);
  Initialize();
}

// Start and Close both take selected from here, so a ball that was only browsed is forgotten on
// closing. Without a game manager the first ball is used.
int Balls::StoredSelection() const {
  const GameManager* game = GameManager::Instance();
  const int stored = game ? game->SelectedBall() : 0;
  // A stale index from an older ball list shows the first ball.
  return stored >= 0 && stored < static_cast<int>(ball.size()) ? stored : 0;
}

// ---- Showing a ball -----------------------------------------------------------

void Balls::Initialize() {
  if (ball.empty()) return;
  // StoredSelection and Browse keep selected inside the list, so the test for an empty list is
  // enough before indexing.
  const BallEntry& entry = ball[static_cast<std::size_t>(selected)];
  ShowPreview(entry);
  if (titleText) titleText->text = std::string(entry.ballName);
  if (priceText) priceText->text = std::to_string(entry.price);
  // The key belongs to the ball now shown, and Buy writes through it. Changing selected without
  // calling Initialize would mark the wrong ball as owned.
  prefs = pref::BallOwnedKey(selected);
  purchased = Prefs::GetInt(prefs) == 1;
  ShowBuyButton(entry);
}

void Balls::ShowPreview(const BallEntry& entry) {
  if (ballTransform) ballTransform->SetLocalEulerAngles(entry.rotationVector);
  if (ballMesh) ballMesh->mesh = std::string(entry.model);
  if (MeshRenderer* renderer = ballRenderer.Get()) {
    renderer->SetMaterial(0, std::string(entry.skin));
    // Slot 1 is written for the other balls too, so the rubber of ball 0 does not stay on when the
    // player browses on.
    renderer->SetMaterial(1, selected == 0 ? ballRubber : std::string());
  }
}

void Balls::ShowBuyButton(const BallEntry& entry) {
  if (purchased) {
    if (buyButtonText) buyButtonText->text = selectLabel;
    SetBuyButton(true);
    // Replaces the price that Initialize has just written, so ShowBuyButton has to run after that.
    if (priceText) priceText->text = ownedPrice;
    return;
  }
  if (buyButtonText) buyButtonText->text = buyLabel;
  const GameManager* game = GameManager::Instance();
  const int balance = game ? game->Coins() : 0;
  // A balance equal to the price is enough: with a price of 200, 200 coins enable the button and
  // 199 do not.
  SetBuyButton(balance >= entry.price);
}

void Balls::SetBuyButton(bool usable) {
  if (buyBtn) buyBtn->interactable = usable;
  if (buyImg) {
    buyImg->sprite = usable ? activeButton : inactiveButton;
    buyImg->SetColor(usable ? activeTint : inactiveTint);
  }
  if (notCoins) notCoins->SetActive(!usable);
}

// ---- Browsing and buying ------------------------------------------------------

void Balls::Next() { Browse(1); }
void Balls::Back() { Browse(-1); }

void Balls::Browse(int step) {
  const int count = static_cast<int>(ball.size());
  if (count == 0) return;
  // Adding count keeps the sum from going negative on a step back: in a list of 5, ball 0 with
  // step -1 gives (0 - 1 + 5) % 5 = 4, and ball 4 with step 1 gives 0.
  selected = (selected + step + count) % count;
  Initialize();
  menu::PlayClick();
}

void Balls::Buy() {
  GameManager* game = GameManager::Instance();
  if (!game || ball.empty()) return;
  if (purchased) {
    // An owned ball costs nothing. The selection is stored before Close, which reads it back for
    // the preview.
    game->SetSelectedBall(selected);
    Close();
    return;
  }
  // The button is not usable while the balance is short, so no test here.
  const int bought = selected;
  game->SetSelectedBall(bought);
  // With 500 coins and a price of 200, 300 are left. The price is looked up by the index kept
  // above, since Close assigns selected anew.
  game->SetCoins(game->Coins() - ball[static_cast<std::size_t>(bought)].price);
  // The key still matches the bought ball here; the Initialize that follows reads this 1 back and
  // shows the ball as owned.
  Prefs::SetInt(prefs, 1);
  Initialize();
  Close();
  if (AnalyticsEvents* analytics = AnalyticsEvents::Instance()) analytics->PurchaseBall(bought);
}

// ---- Opening and closing ------------------------------------------------------

void Balls::Open() {
  if (panel) panel->SetActive(true);
  if (statusBar) statusBar->SetActive(true);
  SlideMainMenuOut();
  FlyCamera(previewView, Ease::InOutQuart);
  // The controls start 0.7 s after opening, when the 0.5 s slide of the main menu is over but the
  // 1.5 s camera flight is still under way.
  Invoke(&Balls::BallsMenu, controlsDelay);
  StartSequence(DisableScreen(true));
  if (disableMenuButtons) disableMenuButtons->DisableButtons();
  menu::PlayClick();
  // The back key gets this screen's state only through BallsMenu, 0.7 + 0.6 = 1.3 s after opening.
  AndroidBack::SetState(BackState::none);
  if (AnalyticsEvents* analytics = AnalyticsEvents::Instance()) analytics->Balls();
}

void Balls::BallsMenu() {
  Initialize();
  if (statusBar) statusBar->SetActive(true);
  SlideTo(titleTransform, titleShown);
  SlideTo(nextButton, nextShown);
  SlideTo(backButton, backShown);
  SlideTo(footer, footerShown);
  SlideTo(statusBarTransform, statusBarShown);
  Invoke(&Balls::AndroidBackState, handOverAfterControls);
}

void Balls::Close() {
  selected = StoredSelection();
  Initialize();
  KillAllTweens();
  // A DisableScreen(true) still waiting would switch the main menu off again after it is switched
  // on below, so old sequences stop before new ones start.
  StopAllSequences();
  // A close before the controls came in must not let them come in later,
  // nor hand the back key to a screen that is gone.
  CancelInvoke(&Balls::BallsMenu);
  CancelInvoke(&Balls::AndroidBackState);
  if (mainMenu) mainMenu->SetActive(true);
  SlideTo(titleTransform, titleHidden);
  SlideTo(nextButton, nextHidden);
  SlideTo(backButton, backHidden);
  SlideTo(footer, footerHidden);
  SlideTo(statusBarTransform, statusBarHidden);
  FlyCamera(mainMenuView, Ease::InOutSine);
  StartSequence(MainMenu());
  StartSequence(DisableScreen(false));
  if (disableMenuButtons) disableMenuButtons->EnableButtons();
  menu::PlayClick();
  AndroidBack::SetState(BackState::none);
  Invoke(&Balls::AndroidBackStateExit, handOverExitDelay);
}

void Balls::SlideMainMenuOut() {
  for (const Handle<RectTransform>* rect : {&quorvel, &playButton}) {
    if (*rect) TweenLocalPosition(**rect, menuTopAway, slideTime).SetEase(Ease::InOutSine);
  }
  // The tab bar moves by local position and the side bar by anchored position; MainMenu uses the
  // same pairing to bring them back, so change both places together.
  if (tabBar) TweenLocalPosition(*tabBar, StartMenu::tabBarHidden, slideTime).SetEase(Ease::InOutSine);
  if (sideBar) TweenAnchoredPosition(*sideBar, StartMenu::sideBarHidden, slideTime).SetEase(Ease::InOutSine);
}

void Balls::FlyCamera(const Vec3& to, Ease ease) {
  if (!mainCamera) return;
  // Two flights at once would both write the camera's position, so the earlier one ends first.
  KillTweens(*mainCamera);
  TweenPosition(*mainCamera, to, cameraTime).SetEase(ease);
}

// Brings the main menu back in two steps. Logo and play button are first set at their places in
// hidden scale, since opening had moved them up to y 730. The play button and tab bar start after
// 0.8 s, the logo and side bar 0.25 s later, at 1.05 s.
Sequence Balls::MainMenu() {
  if (quorvel) {
    quorvel->SetLocalScale(StartMenu::logoHiddenScale);
    quorvel->SetLocalPosition(logoPlace);
  }
  if (playButton) {
    playButton->SetLocalScale(StartMenu::playHiddenScale);
    playButton->SetLocalPosition(playPlace);
  }
  if (sideBar) sideBar->SetAnchoredPosition(StartMenu::sideBarHidden);
  co_await WaitForSeconds(mainMenuSettle);
  if (playButton) {
    TweenLocalScale(*playButton, StartMenu::playRestScale, StartMenu::playGrowTime).SetEase(Ease::OutElastic);
  }
  if (tabBar) TweenLocalPosition(*tabBar, StartMenu::tabBarRest, slideTime).SetEase(Ease::InOutSine);
  co_await WaitForSeconds(mainMenuStagger);
  if (quorvel)
    TweenLocalScale(*quorvel, StartMenu::logoRestScale, StartMenu::logoGrowTime).SetEase(Ease::OutBack);
  if (sideBar) {
    TweenAnchoredPosition(*sideBar, StartMenu::sideBarRest, sideBarReturnTime).SetEase(Ease::InOutSine);
  }
}

// Waits out the 0.5 s slide so that nothing is switched off while it is still moving out of view.
// With open set it is the main menu that goes, otherwise this panel and its status bar.
Sequence Balls::DisableScreen(bool open) {
  co_await WaitForSeconds(slideTime);
  if (open) {
    if (mainMenu) mainMenu->SetActive(false);
    co_return;
  }
  if (panel) panel->SetActive(false);
  if (statusBar) statusBar->SetActive(false);
}

void Balls::MoveTo(const Handle<RectTransform>& rect, const Vec3& place) {
  if (rect) rect->SetLocalPosition(place);
}

void Balls::SlideTo(const Handle<RectTransform>& rect, const Vec3& place) {
  if (rect) TweenLocalPosition(*rect, place, slideTime);
}

}  // namespace qv
