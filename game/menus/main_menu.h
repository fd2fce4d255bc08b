#pragma once
// The main menu page's buttons: play opens the level selection, and the tab
// and side bar buttons open the ball collection, settings, statistics and
// about screens. A screen that the scene does not carry leaves its button
// doing nothing (the scene shows that button greyed and locked). Owned by
// the menu scene.

#include "engine/scene/component.h"

namespace qv {

class PanelScreen;

class MainMenu : public Behaviour {
  QV_COMPONENT("MainMenu")

 public:
  void Play();
  void Balls();
  void Settings();
  void Statistic();
  void Info();

  void DeclareFields(FieldList& fields) override;

  Handle<PanelScreen> levelsScript;
  Handle<PanelScreen> ballsScript;
  Handle<PanelScreen> settingsScript;
  Handle<PanelScreen> statisticScript;
  Handle<PanelScreen> infoScript;

 private:
  static void OpenScreen(const Handle<PanelScreen>& screen);
};

}  // namespace qv
