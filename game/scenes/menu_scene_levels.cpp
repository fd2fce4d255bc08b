// The level selection of the menu scene: a navy window with the episode
// title, two episode tabs, page arrows and the strip of level pages.

#include <string>

#include "game/menus/level_best.h"
#include "game/menus/level_button.h"
#include "game/menus/levels.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/menu_scene_parts.h"
#include "game/scenes/ui_kit.h"
#include "game/shell/disable_menu_buttons.h"
#include "game/shell/fit_width.h"

namespace qv {

namespace {

constexpr Vec2 windowSize{1640, 900};
constexpr Vec2 windowPosition{0, -20};
// Kept free at each side of a screen too narrow for the window.
constexpr float windowClearance = 20;
constexpr float titleY = 350;
constexpr float tabsY = -350;
constexpr Vec2 tabSize{340, ui::buttonHeight};
constexpr Vec2 arrowSize{130, 180};
constexpr float arrowX = 700;
// The strip rests at 617.5 with page one centred; page two lies a screen
// width further on, out of sight until the strip slides.
constexpr float pageSpacing = 2000;
constexpr float firstPageX = -Levels::stripRestX;
constexpr int columns = 5;
constexpr int levelsPerPage = 10;
constexpr Vec2 cellSpacing{250, 280};
constexpr float gridTopY = 130;
constexpr Vec2 levelButtonSize{210, 230};
constexpr float starMarkSize = 54;
// The number over the star marks, and under them, clear of the button's
// lower edge, a finished level's best time.
constexpr float numberY = 46;
constexpr float bestTimeY = -76;
constexpr Vec2 bestTimeSize{190, 36};
const Color bestTimeColor = Color::FromHex(0xFFF1D6);
const Color lockedFace = Color::FromHex(0x3A5276);
const Color lockIcon = Color::FromHex(0xB8C4D6);
const Color starSlot{1, 1, 1, 0.35f};

void Untouchable(GameObject& object) {
  for (Graphic* graphic : object.GetComponents<Graphic>()) graphic->raycastTarget = false;
}

Vec2 StarMarkPosition(int index) {
  const float x = 60.0f * static_cast<float>(index - 1);
  return {x, index == 1 ? -26.0f : -34.0f};
}

// A level's button: the open face (its number, three star slots and the
// star marks it has earned) and the locked face over it. The marks and the
// lock start off so that the saved progress only has to switch them on.
void BuildLevelButton(Engine& engine, Transform& page, int levelNum, Vec2 at) {
  GameObject& root = ui::MakeRect(engine, "LevelButton_" + std::to_string(levelNum), page, at, levelButtonSize);
  auto* button = root.AddComponent<LevelButton>();
  button->levelNum = levelNum;
  Handle<LevelButton> target(button);

  GameObject& open = ui::MakeButton(engine, "unlockButton", root.transform(), {0, 0}, levelButtonSize,
                                    {ui::primaryOrange, std::to_string(levelNum), "", 84},
                                    [target] { if (target) target->LoadLevel(); });
  // The keys' focus starts on the first open level of the page shown.
  open.GetComponent<Button>()->mainAction = true;
  // The number sits above the star marks.
  if (Transform* label = open.transform().FindChild("label")) ui::RectOf(label->gameObject()).SetAnchoredPosition({0, numberY});
  GameObject* marks[3] = {};
  for (int i = 0; i < 3; ++i) {
    const Vec2 where = StarMarkPosition(i);
    Untouchable(ui::MakeImage(engine, "starSlot" + std::to_string(i + 1), open.transform(), where,
                              {starMarkSize, starMarkSize}, "StarOutline", starSlot));
  }
  for (int i = 0; i < 3; ++i) {
    const Vec2 where = StarMarkPosition(i);
    marks[i] = &ui::MakeImage(engine, "ball" + std::to_string(i + 1), open.transform(), where,
                              {starMarkSize, starMarkSize}, "Star", ui::starGold);
    Untouchable(*marks[i]);
    marks[i]->SetActive(false);
  }

  GameObject& time = ui::MakeLabel(engine, "bestTime", open.transform(), {0, bestTimeY}, bestTimeSize, "", 30,
                                   TextAnchor::MiddleCenter, bestTimeColor);
  Untouchable(time);
  time.SetActive(false);
  auto* best = open.AddComponent<LevelBest>();
  best->levelNum = levelNum;
  best->course = CourseFingerprint(levelNum);
  best->timeLabel = time.GetComponent<Text>();

  GameObject& locked = ui::MakeImage(engine, "lockButton", root.transform(), {0, 0}, levelButtonSize, "Button", lockedFace);
  Untouchable(ui::MakeImage(engine, "lock", locked.transform(), {0, 0}, {96, 96}, "Lock", lockIcon));
  locked.SetActive(false);

  button->unlockButton = &open;
  button->lockButton = &locked;
  button->ball1 = marks[0];
  button->ball2 = marks[1];
  button->ball3 = marks[2];
}

// Ten levels from `firstLevel` in two rows of five.
void BuildPage(Engine& engine, Transform& group, const std::string& name, float x, int firstLevel) {
  GameObject& page = ui::MakeRect(engine, name, group, {x, 0}, {0, 0});
  for (int i = 0; i < levelsPerPage; ++i) {
    const int column = i % columns;
    const int row = i / columns;
    const Vec2 at{cellSpacing.x * static_cast<float>(column - columns / 2), gridTopY - cellSpacing.y * static_cast<float>(row)};
    BuildLevelButton(engine, page.transform(), firstLevel + i, at);
  }
}

GameObject& BuildArrow(Engine& engine, Transform& window, const char* name, const char* control, float x,
                       const char* icon, Levels& levels, void (Levels::*operation)()) {
  GameObject& holder = ui::MakeRect(engine, name, window, {x, 0}, arrowSize);
  Handle<Levels> target(&levels);
  ui::MakeButton(engine, control, holder.transform(), {0, 0}, arrowSize, {ui::secondaryBlue, "", icon},
                 [target, operation] { if (target) (target.Get()->*operation)(); });
  return holder;
}

Image& BuildTab(Engine& engine, Transform& window, const char* name, float x, const char* label, Levels& levels,
                void (Levels::*operation)()) {
  Handle<Levels> target(&levels);
  GameObject& tab = ui::MakeButton(engine, name, window, {x, tabsY}, tabSize, {ui::secondaryBlue, label, "", 44},
                                   [target, operation] { if (target) (target.Get()->*operation)(); });
  return *tab.GetComponent<Image>();
}

void BuildPages(Engine& engine, Transform& window, Levels& levels) {
  GameObject& strip = ui::MakeRect(engine, "levelPages", window, {Levels::stripRestX, 0}, {0, 0});
  GameObject& episode1 = ui::MakeRect(engine, "levelsEpisode1", strip.transform(), {0, 0}, {0, 0});
  BuildPage(engine, episode1.transform(), "episode1Page1", firstPageX, 1);
  BuildPage(engine, episode1.transform(), "episode1Page2", firstPageX + pageSpacing, 1 + levelsPerPage);
  GameObject& episode2 = ui::MakeRect(engine, "levelsEpisode2", strip.transform(), {0, 0}, {0, 0});
  BuildPage(engine, episode2.transform(), "episode2Page1", firstPageX, 1 + 2 * levelsPerPage);
  episode2.SetActive(false);
  levels.levelPages = &ui::RectOf(strip);
  levels.pagePosX = {Levels::stripRestX, Levels::stripRestX - pageSpacing};
  levels.levelsEpisode1 = &episode1;
  levels.levelsEpisode2 = &episode2;
}

}  // namespace

Levels& BuildLevelSelection(Engine& engine, const MenuPage& page) {
  GameObject& control = engine.CreateObject("Levels");
  auto* levels = control.AddComponent<Levels>();
  auto* lock = control.AddComponent<DisableMenuButtons>();
  lock->play = page.play;
  lock->balls = page.balls;
  lock->settings = page.settings;
  lock->statistic = page.statistic;
  lock->info = page.info;

  GameObject& episodes = ui::MakeFullScreen(engine, "episodes", page.canvas->transform());
  GameObject& window = ui::MakePanel(engine, "window", episodes.transform(), windowPosition, windowSize);
  // Wider than a 4:3 screen: there it is drawn smaller.
  auto* fit = window.AddComponent<FitWidth>();
  fit->room = &ui::RectOf(episodes);
  fit->keepFree = windowClearance;
  fit->width = windowSize.x;
  Transform& inside = window.transform();
  GameObject& title = ui::MakeLabel(engine, "episodeTitle", inside, {0, titleY}, {900, 110}, Levels::episode1Title, 76);
  Handle<Levels> target(levels);
  ui::MakeButton(engine, "Close", inside, {windowSize.x / 2 - 100, titleY}, {ui::buttonHeight, ui::buttonHeight},
                 {ui::secondaryBlue, "", "Close"}, [target] { if (target) target->Close(); });
  levels->buttonEpisode1 = &BuildTab(engine, inside, "buttonEpisode1", -tabSize.x / 2 - 20, "EPISODE 1", *levels, &Levels::Episode1);
  levels->buttonEpisode2 = &BuildTab(engine, inside, "buttonEpisode2", tabSize.x / 2 + 20, "EPISODE 2", *levels, &Levels::Episode2);
  BuildPages(engine, inside, *levels);
  levels->backButton = &BuildArrow(engine, inside, "backButton", "Back", -arrowX, "ArrowLeft", *levels, &Levels::Back);
  levels->nextButton = &BuildArrow(engine, inside, "nextButton", "Next", arrowX, "ArrowRight", *levels, &Levels::Next);
  episodes.SetActive(false);

  levels->panel = &episodes;
  levels->mainMenu = page.mainMenu;
  levels->blackout = page.blackout;
  levels->episodeTitle = title.GetComponent<Text>();
  levels->lightBlueTint = ui::selectedBlue;
  levels->blueTint = ui::secondaryBlue;
  return *levels;
}

}  // namespace qv
