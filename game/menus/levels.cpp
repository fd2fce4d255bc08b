/*
 * Decides what the play button leads to and drives the level selection. Open starts level 1
 * directly until it is finished; after that ShowScreen slides the panel in and picks the episode
 * and page from the saved progress. The tabs and arrows then work on shared state: the page index,
 * the position of the strip and which arrows show. Episode1 and Episode2 reset the strip and
 * arrows, so code that wants another page has to set it after calling them.
 */
#include "game/menus/levels.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/menus/menu_calls.h"
#include "game/shell/android_back.h"
#include "game/shell/disable_menu_buttons.h"

namespace qv {

namespace {

void Show(const Handle<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void Levels::DeclareFields(FieldList& fields) {
  PanelScreen::DeclareFields(fields);
  fields.Add("episodeTitle", episodeTitle);
  fields.Add("levelPages", levelPages);
  fields.Add("pagePosX", pagePosX);
  fields.Add("levelsEpisode1", levelsEpisode1);
  fields.Add("levelsEpisode2", levelsEpisode2);
  fields.Add("currentPage", currentPage);
  fields.Add("nextButton", nextButton);
  fields.Add("backButton", backButton);
  fields.Add("buttonEpisode1", buttonEpisode1);
  fields.Add("buttonEpisode2", buttonEpisode2);
  fields.Add("lightBlueButton", lightBlueButton);
  fields.Add("blueButton", blueButton);
  fields.Add("lightBlueTint", lightBlueTint);
  fields.Add("blueTint", blueTint);
}

// Switching the screen on once creates the level buttons of the shown group
// now, so they read the saved progress with the scene.
void Levels::Start() {
  Show(panel, true);
  Show(panel, false);
  PanelScreen::Start();
}

void Levels::Open() {
  if (menu::IsLevelFinished(firstLevel)) {
    ShowScreen();
  } else {
    StartFirstLevel();
  }
  // Both ways out of the branch share these steps. When the screen opens, the back key gets its
  // state later, through the delayed call in ShowScreen.
  AndroidBack::SetState(BackState::none);
  menu::PlayClick();
  menu::ReportPlay();
}

void Levels::StartFirstLevel() {
  menu::LoadLevel(firstLevel);
  menu::ReportSelectedLevel(firstLevel);
}

void Levels::ShowScreen() {
  Show(panel, true);
  if (blackout) {
    // The image is enabled before its fade starts, so the darkening can be seen as it comes in.
    blackout->SetEnabled(true);
    TweenAlpha(*blackout, blackoutAlpha, slideTime);
  }
  if (_panel) TweenLocalPosition(*_panel, OpenPosition(), slideTime);
  if (_mainMenu) TweenLocalPosition(*_mainMenu, {0, screenHeight, 0}, slideTime);
  PlaceStrip(stripRestX);
  // ShowFirstEpisodeOnPage counts from this value, so it has to be reset first.
  currentPage = 0;
  if (menu::IsLevelFinished(secondEpisodeLevel)) {
    Episode2();
  } else {
    ShowFirstEpisodeOnPage();
  }
  StartSequence(DisableScreen(true));
  if (disableMenuButtons) disableMenuButtons->DisableButtons();
  Invoke(&PanelScreen::AndroidBackState, handOverDelay);
}

void Levels::ShowFirstEpisodeOnPage() {
  Episode1();
  const bool secondPage = menu::IsLevelFinished(secondPageLevel);
  // From page 0, a finished level 10 gives page 1 when there are two pages; otherwise -1 is
  // clamped back to 0.
  currentPage = ClampPage(currentPage + (secondPage ? 1 : -1));
  // Comes after Episode1, which has just put the strip at its rest position and shown the next
  // arrow.
  if (!pagePosX.empty()) PlaceStrip(pagePosX[currentPage]);
  ShowArrows(!secondPage, secondPage);
}

void Levels::Close() { HidePanel(); }

void Levels::Episode1() {
  SetTabs(true);
  Show(levelsEpisode1, true);
  Show(levelsEpisode2, false);
  SetTitle(episode1Title);
  ShowArrows(true, false);
  PlaceStrip(stripRestX);
  menu::PlayClick();
}

void Levels::Episode2() {
  SetTabs(false);
  Show(levelsEpisode1, false);
  Show(levelsEpisode2, true);
  // The second tab can be opened early: its level group is shown either way, and only the title
  // tells that the episode is locked.
  SetTitle(menu::IsLevelFinished(secondEpisodeLevel) ? episode2Title : lockedEpisodeTitle);
  ShowArrows(false, false);
  PlaceStrip(stripRestX);
  menu::PlayClick();
}

void Levels::Next() {
  currentPage = ClampPage(currentPage + 1);
  if (levelPages && !pagePosX.empty()) {
    TweenLocalPosition(*levelPages, {pagePosX[currentPage], 0, 0}, pageSlideTime);
  }
  // Only the back arrow is left after a step forward, which fits an episode of two pages; a third
  // page could not be reached with the arrows.
  ShowArrows(false, true);
  menu::PlayClick();
}

void Levels::Back() {
  currentPage = ClampPage(currentPage - 1);
  if (levelPages && !pagePosX.empty()) {
    TweenLocalPosition(*levelPages, {pagePosX[currentPage], 0, 0}, pageSlideTime);
  }
  ShowArrows(true, false);
  menu::PlayClick();
}

void Levels::SetTabs(bool firstSelected) {
  // Sprite and tint are set together, and both tabs are redrawn on each switch so that exactly one
  // looks selected.
  auto look = [this](const Handle<Image>& tab, bool selected) {
    if (!tab) return;
    tab->sprite = selected ? lightBlueButton : blueButton;
    tab->SetColor(selected ? lightBlueTint : blueTint);
  };
  look(buttonEpisode1, firstSelected);
  look(buttonEpisode2, !firstSelected);
}

void Levels::SetTitle(const char* title) {
  if (episodeTitle) episodeTitle->text = title;
}

void Levels::ShowArrows(bool next, bool back) {
  Show(nextButton, next);
  Show(backButton, back);
}

// A page slide still running would carry the strip away from a page set at once.
void Levels::PlaceStrip(float x) {
  if (!levelPages) return;
  KillTweens(*levelPages);
  levelPages->SetLocalPosition({x, 0, 0});
}

// An empty page list makes last 0, so the result is 0 and std::clamp never gets an upper bound
// below its lower one. Index 0 is still not valid then, which is why callers test pagePosX before
// using it.
int Levels::ClampPage(int page) const {
  const int last = std::max(static_cast<int>(pagePosX.size()) - 1, 0);
  return std::clamp(page, 0, last);
}

}  // namespace qv
