/*
 * Ties each menu button to a screen handle registered in DeclareFields. A press goes from its
 * handler to the shared OpenScreen, whose test of the handle lets the handlers pass theirs on
 * unchecked.
 */
#include "game/menus/main_menu.h"

#include "game/shell/panel_screen.h"

namespace qv {

void MainMenu::DeclareFields(FieldList& fields) {
  fields.Add("levelsScript", levelsScript);
  fields.Add("ballsScript", ballsScript);
  fields.Add("settingsScript", settingsScript);
  fields.Add("statisticScript", statisticScript);
  fields.Add("infoScript", infoScript);
}

void MainMenu::Play() { OpenScreen(levelsScript); }
void MainMenu::Balls() { OpenScreen(ballsScript); }
void MainMenu::Settings() { OpenScreen(settingsScript); }
void MainMenu::Statistic() { OpenScreen(statisticScript); }
void MainMenu::Info() { OpenScreen(infoScript); }

void MainMenu::OpenScreen(const Handle<PanelScreen>& screen) {
  if (screen) screen->Open();
}

}  // namespace qv
