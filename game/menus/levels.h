#pragma once
// The level selection of the menu scene: the levels as buttons in two
// episodes, "MOUNTAINS" on two pages and "CANYON", which opens once level 20
// is finished. It follows the menu's panel convention with `episodes` as its
// panel; until level 1 is finished, opening it starts level 1 instead.
// Owned by the menu scene, on the object that carries its DisableMenuButtons.

#include <string>
#include <vector>

#include "game/shell/panel_screen.h"

namespace qv {

class Image;
class RectTransform;
class Text;

class Levels : public PanelScreen {
  QV_COMPONENT("Levels")

 public:
  static constexpr float pageSlideTime = 0.5f;
  // Every episode switch shows the first page from here.
  static constexpr float stripRestX = 617.5f;
  // Finishing these levels opens the screen without the play button's
  // shortcut, on episode 1's second page and on episode 2.
  static constexpr int firstLevel = 1;
  static constexpr int secondPageLevel = 10;
  static constexpr int secondEpisodeLevel = 20;
  static constexpr const char* episode1Title = "MOUNTAINS";
  static constexpr const char* episode2Title = "CANYON";
  static constexpr const char* lockedEpisodeTitle = "EPISODE LOCKED";

  // The main menu's play button.
  void Open() override;
  // The close button, and the back key in state `levels`.
  void Close() override;
  // The episode tabs.
  void Episode1();
  void Episode2();
  // The page arrows.
  void Next();
  void Back();

  void DeclareFields(FieldList& fields) override;
  void Start() override;

  Handle<Text> episodeTitle;
  Handle<RectTransform> levelPages;
  std::vector<float> pagePosX;
  Handle<GameObject> levelsEpisode1;
  Handle<GameObject> levelsEpisode2;
  int currentPage = 0;
  Handle<GameObject> nextButton;
  Handle<GameObject> backButton;
  Handle<Image> buttonEpisode1;
  Handle<Image> buttonEpisode2;
  // The tab looks, selected and not: a sprite and its tint.
  std::string lightBlueButton = "Button";
  std::string blueButton = "Button";
  Color lightBlueTint{1, 1, 1, 1};
  Color blueTint{1, 1, 1, 1};

 protected:
  std::string_view PanelName() const override { return "episodes"; }
  BackState OwnBackState() const override { return BackState::levels; }

 private:
  void StartFirstLevel();
  void ShowScreen();
  // Episode 1 on the page that the progress of level 10 asks for.
  void ShowFirstEpisodeOnPage();
  void SetTabs(bool firstSelected);
  void SetTitle(const char* title);
  void ShowArrows(bool next, bool back);
  void PlaceStrip(float x);
  int ClampPage(int page) const;
};

}  // namespace qv
