/*
 * Builds the interface shown over a level while a replay runs: a bar with title, level and time, a
 * row of three buttons, and a closing message. The level's own canvases are switched off first,
 * then one new canvas carries a ReplayScreen. The build functions create the widgets, bind the
 * buttons to that screen's operations and store in it the texts, icon and panels it is to work
 * with. The screen must therefore exist before any of them runs.
 */
#include "game/scenes/replay_hud.h"

#include "engine/ui/canvas.h"
#include "game/core/replay_screen.h"
#include "game/scenes/level_hud.h"
#include "game/scenes/ui_kit.h"

namespace qv {
namespace {

using namespace ui;

constexpr int replayCanvasOrder = 40;
// Measured from the top edge, with y pointing up, so negative values lie below it.
constexpr float topY = -100;
constexpr float controlSize = 150;
constexpr Vec2 topLeft{0, 1};
constexpr Vec2 topRight{1, 1};
const Color captionColor = Color::FromHex(0xC9D6EA);

// Both anchors on one point keep the object's size fixed, and the position becomes an offset from
// that corner. It replaces the {0, 0} given at creation.
void Anchor(GameObject& object, Vec2 anchor, Vec2 position) {
  RectTransform& rect = RectOf(object);
  rect.SetAnchors(anchor, anchor);
  rect.SetAnchoredPosition(position);
}

// The button holds a handle, not a pointer, so a press after the screen is gone does nothing.
std::function<void()> Bind(ReplayScreen& screen, void (ReplayScreen::*operation)()) {
  Handle<ReplayScreen> target(&screen);
  return [target, operation] {
    if (ReplayScreen* replay = target.Get()) (replay->*operation)();
  };
}

void HideLevelInterface(Engine& engine) {
  for (const char* name : {"levelHud", "levelPanels", "joystickCanvas"}) {
    if (GameObject* canvas = engine.Find(name)) {
      // Only the Canvas component is disabled; the object stays active. A canvas that this scene
      // lacks is skipped.
      if (auto* component = canvas->GetComponent<Canvas>()) component->SetEnabled(false);
    }
  }
}

void BuildBar(Engine& engine, Transform& canvas, ReplayScreen& screen, int level) {
  GameObject& bar = MakePanel(engine, "replayBar", canvas, {0, 0}, {520, 120});
  Anchor(bar, topLeft, {290, topY});
  // The bar and its labels are for reading only and must not catch touches meant for what lies
  // beneath.
  bar.GetComponent<Image>()->raycastTarget = false;
  MakeLabel(engine, "title", bar.transform(), {-120, 18}, {240, 60}, "REPLAY", 44).GetComponent<Text>()->raycastTarget = false;
  MakeLabel(engine, "level", bar.transform(), {-120, -28}, {240, 44}, "LEVEL " + std::to_string(level), 30,
            TextAnchor::MiddleCenter, captionColor)
      .GetComponent<Text>()
      ->raycastTarget = false;
  GameObject& time = MakeLabel(engine, "replayTime", bar.transform(), {130, 0}, {220, 90}, "0.00", 56);
  time.GetComponent<Text>()->raycastTarget = false;
  screen.timeText = time.GetComponent<Text>();
}

void BuildControls(Engine& engine, Transform& canvas, ReplayScreen& screen) {
  GameObject& row = MakeFullScreen(engine, "replayControls", canvas);
  // The row covers the whole screen and would otherwise take every touch outside its buttons.
  for (Graphic* graphic : row.GetComponents<Graphic>()) graphic->raycastTarget = false;
  Transform& at = row.transform();
  GameObject& leave = MakeButton(engine, "ReplayLeave", at, {0, 0}, {controlSize, controlSize},
                                 {secondaryBlue, "", "Home"}, Bind(screen, &ReplayScreen::Leave));
  // The buttons run leftwards from the corner at -110, -280 and -450: steps of 170 for a width of
  // 150 leave gaps of 20.
  Anchor(leave, topRight, {-110, topY});
  GameObject& speed = MakeButton(engine, "ReplaySpeed", at, {0, 0}, {controlSize, controlSize},
                                 {secondaryBlue, "1x", "", 52}, Bind(screen, &ReplayScreen::Speed));
  Anchor(speed, topRight, {-280, topY});
  // The caption is found by its child name; without such a child speedText stays as it was.
  if (Transform* label = speed.transform().FindChild("label")) screen.speedText = label->gameObject().GetComponent<Text>();
  GameObject& pause = MakeButton(engine, "ReplayPause", at, {0, 0}, {controlSize, controlSize},
                                 {primaryOrange, "", ReplayScreen::playingIcon}, Bind(screen, &ReplayScreen::PauseOrPlay));
  Anchor(pause, topRight, {-450, topY});
  if (Transform* icon = pause.transform().FindChild("icon")) screen.pauseIcon = icon->gameObject().GetComponent<Image>();
  screen.controls = &row;
}

void BuildMessage(Engine& engine, Transform& canvas, ReplayScreen& screen) {
  GameObject& panel = MakePanel(engine, "replayMessage", canvas, {0, 0}, {1120, 520});
  Transform& at = panel.transform();
  screen.messageTitle = MakeLabel(engine, "title", at, {0, 170}, {1000, 100}, "REPLAY OVER", 72).GetComponent<Text>();
  screen.messageText = MakeLabel(engine, "text", at, {0, 30}, {1040, 150}, "", 40).GetComponent<Text>();
  MakeButton(engine, "ReplayAgain", at, {-330, -160}, {300, 130}, {secondaryBlue, "AGAIN", "Restart", 44},
             Bind(screen, &ReplayScreen::Again));
  MakeButton(engine, "ReplayPlay", at, {0, -160}, {300, 130}, {primaryOrange, "PLAY", "Play", 44},
             Bind(screen, &ReplayScreen::PlayLevel));
  MakeButton(engine, "ReplayMenu", at, {330, -160}, {300, 130}, {secondaryBlue, "MENU", "Home", 44},
             Bind(screen, &ReplayScreen::Leave));
  // Hidden from the start; the screen reaches it through `message`.
  panel.SetActive(false);
  screen.message = &panel;
}

}  // namespace

void BuildReplayHud(Engine& engine, int level) {
  HideLevelInterface(engine);
  GameObject& canvas = MakeCanvas(engine, "replayHud", replayCanvasOrder);
  auto* screen = canvas.AddComponent<ReplayScreen>();
  BuildBar(engine, canvas.transform(), *screen, level);
  BuildControls(engine, canvas.transform(), *screen);
  BuildMessage(engine, canvas.transform(), *screen);
}

}  // namespace qv
