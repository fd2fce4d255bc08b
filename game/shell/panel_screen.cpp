/*
 * Drives a panel through opening and closing with three timers started together: the slide tweens,
 * the DisableScreen sequence and the delayed hand-over of the back key. Start must run first,
 * since it resolves the two transforms that the slides move. DisableScreen switches objects off at
 * 0.25 s, when the slide is done, and the back state follows at 0.3 s.
 */
#include "game/shell/panel_screen.h"

#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "game/shell/android_back.h"
#include "game/shell/audio_manager.h"
#include "game/shell/disable_menu_buttons.h"

namespace qv {

namespace {

RectTransform* RectOn(const Handle<GameObject>& object) {
  // Gives null for an empty handle and also for an object whose transform is not a RectTransform;
  // the slides then skip that element.
  return object ? dynamic_cast<RectTransform*>(&object->transform()) : nullptr;
}

void PlayClick() {
  if (AudioManager* audio = AudioManager::Instance()) audio->Click();
}

}  // namespace

void PanelScreen::DeclareFields(FieldList& fields) {
  const std::string name(PanelName());
  fields.Add(name, panel);
  fields.Add("_" + name, _panel);
  fields.Add("mainMenu", mainMenu);
  fields.Add("_mainMenu", _mainMenu);
  fields.Add("blackout", blackout);
  fields.Add("disableMenuButtons", disableMenuButtons);
}

void PanelScreen::Start() {
  _mainMenu = RectOn(mainMenu);
  _panel = RectOn(panel);
  // Parks the panel at its closed place so that the first opening has a distance to slide.
  if (_panel) _panel->SetLocalPosition(ClosedPosition());
  disableMenuButtons = GetComponent<DisableMenuButtons>();
}

void PanelScreen::Open() {
  ShowPanel();
  ReportOpened();
}

void PanelScreen::Close() { HidePanel(); }

void PanelScreen::ShowPanel() {
  // The previous closing left the panel inactive, so it is switched on before its slide starts.
  if (panel) panel->SetActive(true);
  if (blackout) {
    blackout->SetEnabled(true);
    TweenAlpha(*blackout, blackoutAlpha, slideTime);
  }
  if (_panel) TweenLocalPosition(*_panel, OpenPosition(), slideTime);
  if (_mainMenu) TweenLocalPosition(*_mainMenu, {0, screenHeight, 0}, slideTime);
  StartSequence(DisableScreen(true));
  if (disableMenuButtons) disableMenuButtons->DisableButtons();
  PlayClick();
  // Until the delayed call runs, the key belongs to neither the menu nor this screen, so a press
  // in mid-slide has no screen state to act on.
  AndroidBack::SetState(BackState::none);
  Invoke(&PanelScreen::AndroidBackState, handOverDelay);
}

void PanelScreen::HidePanel() {
  // DisableScreen(true) switched the main menu off after the opening, so it has to be active again
  // to be seen sliding back.
  if (mainMenu) mainMenu->SetActive(true);
  if (blackout) TweenAlpha(*blackout, 0, slideTime);
  if (_mainMenu) TweenLocalPosition(*_mainMenu, {0, 0, 0}, slideTime);
  if (_panel) TweenLocalPosition(*_panel, ClosedPosition(), slideTime);
  StartSequence(DisableScreen(false));
  if (disableMenuButtons) disableMenuButtons->EnableButtons();
  PlayClick();
  AndroidBack::SetState(BackState::none);
  Invoke(&PanelScreen::AndroidBackStateExit, handOverDelay);
}

void PanelScreen::AndroidBackState() { AndroidBack::SetState(OwnBackState()); }

void PanelScreen::AndroidBackStateExit() { AndroidBack::SetState(BackState::openExit); }

Sequence PanelScreen::DisableScreen(bool open) {
  // Waiting out the slide keeps the departing page visible until it has left.
  co_await WaitForSeconds(slideTime);
  if (open) {
    if (mainMenu) mainMenu->SetActive(false);
    co_return;
  }
  if (panel) panel->SetActive(false);
  if (blackout) blackout->SetEnabled(false);
}

}  // namespace qv
