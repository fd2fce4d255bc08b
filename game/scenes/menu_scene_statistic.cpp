/*
 * Builds the hidden statistics window from a table with one entry per counter. Each entry names
 * the `Statistic` field that receives its value label, so the loop in `BuildStatisticScreen` fills
 * the component without separate code for each counter. `CreateStatisticScreen` must run first,
 * because the second step relies on the button lock it adds.
 */
#include "game/scenes/menu_scene_statistic.h"

#include "game/menus/statistic.h"
#include "game/scenes/menu_scene_parts.h"
#include "game/scenes/ui_kit.h"
#include "game/shell/disable_menu_buttons.h"

namespace qv {

namespace {

constexpr Vec2 windowSize{1240, 880};
constexpr float titleY = 355;
constexpr float firstRowY = 235;
// Eight units more than the row height of 66, which leaves a narrow gap between rows.
constexpr float rowStep = 74;
constexpr Vec2 rowSize{1080, 66};
constexpr float captionX = -500;
constexpr float valueX = 500;
const Color rowStripe{1, 1, 1, 0.06f};
const Color captionColor = Color::FromHex(0xC9D6EA);

struct Row {
  const char* name;
  const char* caption;
  // A pointer to a member: it says which field of `Statistic` to fill, and needs an object before
  // it can be used.
  Handle<Text> Statistic::*label;
};

// The order here is the order on screen, and the names also become object names, such as
// "fallsRow" and "fallsText". Nine rows fit: the last is centred at 235 - 8 * 74 = -357 and ends
// at -390, within the window's -440. A tenth would end at -464, past the edge.
const Row rows[] = {
    {"starsCollected", "Stars collected", &Statistic::starsCollectedText},
    {"checkpointCollected", "Checkpoints reached", &Statistic::checkpointCollectedText},
    {"checkpointActicated", "Resumed at a checkpoint", &Statistic::checkpointActicatedText},
    {"explosions", "Barrels exploded", &Statistic::explosionsText},
    {"falls", "Falls", &Statistic::fallsText},
    {"jumping", "Jump pad jumps", &Statistic::jumpingText},
    {"buttons", "Buttons pressed", &Statistic::buttonsText},
    {"throwsToBasket", "Throws into the basket", &Statistic::throwsToBasketText},
    {"crashes", "Crashes", &Statistic::crashesText},
};

void BuildRow(Engine& engine, Transform& window, Statistic& statistic, const Row& row, int index) {
  const float y = firstRowY - rowStep * static_cast<float>(index);
  GameObject& line = ui::MakeRect(engine, std::string(row.name) + "Row", window, {0, y}, rowSize);
  // Rows 0, 2, 4 and so on get a faint stripe, which helps the eye follow a caption across to its
  // number.
  if (index % 2 == 0) {
    auto* stripe = line.AddComponent<Image>("Button");
    stripe->SetColor(rowStripe);
    stripe->raycastTarget = false;
  }
  // The label is placed by its centre, so half its width of 660 is added to put the left edge
  // exactly at `captionX`.
  ui::MakeLabel(engine, "caption", line.transform(), {captionX + 330, 0}, {660, rowSize.y}, row.caption, 40,
                TextAnchor::MiddleLeft, captionColor);
  // The same from the other side: centred at 300 and 400 wide, it ends at `valueX`, so the numbers
  // line up on the right. "0" stands until another text is set.
  GameObject& value = ui::MakeLabel(engine, std::string(row.name) + "Text", line.transform(),
                                    {valueX - 200, 0}, {400, rowSize.y}, "0", 44, TextAnchor::MiddleRight);
  // Stores the label in the field this row names, for instance `statistic.fallsText` for the falls
  // row.
  statistic.*row.label = value.GetComponent<Text>();
}

}  // namespace

Statistic& CreateStatisticScreen(Engine& engine) {
  GameObject& control = engine.CreateObject("StatisticScreen");
  control.AddComponent<DisableMenuButtons>();
  return *control.AddComponent<Statistic>();
}

void BuildStatisticScreen(Engine& engine, Statistic& statistic, const MenuPage& page) {
  auto* lock = statistic.GetComponent<DisableMenuButtons>();
  lock->play = page.play;
  lock->balls = page.balls;
  lock->settings = page.settings;
  lock->statistic = page.statistic;
  lock->info = page.info;

  GameObject& panel = ui::MakeFullScreen(engine, "statistic", page.canvas->transform());
  GameObject& window = ui::MakePanel(engine, "window", panel.transform(), {0, 0}, windowSize);
  Transform& inside = window.transform();
  ui::MakeImage(engine, "icon", inside, {-250, titleY}, {84, 84}, "Stats")
      .GetComponent<Image>()
      ->raycastTarget = false;
  ui::MakeLabel(engine, "title", inside, {40, titleY}, {520, 110}, "STATISTICS", 72);
  Handle<Statistic> target(&statistic);
  ui::MakeButton(engine, "Close", inside, {windowSize.x / 2 - 90, titleY},
                 {ui::buttonHeight, ui::buttonHeight}, {ui::secondaryBlue, "", "Close"}, [target] {
                   if (target) target->Close();
                 });
  int index = 0;
  for (const Row& row : rows) BuildRow(engine, inside, statistic, row, index++);
  // Built complete but switched off; the component is on the "StatisticScreen" object, outside the
  // panel, and remains active.
  panel.SetActive(false);

  statistic.panel = &panel;
  statistic.mainMenu = page.mainMenu;
  statistic.blackout = page.blackout;
}

}  // namespace qv
