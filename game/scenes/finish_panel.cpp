/*
 * Builds the panel as a tree of UI objects and leaves handles to the parts that change in
 * Gameplay. BuildFinishPanel makes the root and the board, then calls one helper after another,
 * each adding its own part. Parts that depend on how the run went start inactive. Button presses
 * travel back to Gameplay through a Handle that is looked up at each press. AttachFinishResume
 * works on a button made elsewhere and shares nothing with the panel but the Gameplay.
 */
#include "game/scenes/finish_panel.h"

#include "engine/core/engine.h"
#include "game/core/gameplay.h"
#include "game/core/shine.h"
#include "game/scenes/ui_kit.h"
#include "game/services/leaderboard_screen.h"
#include "game/services/share_button.h"
#include "game/shell/screen_safe_area.h"

namespace qv {
namespace {

using namespace ui;

// White at 0.3 alpha keeps the empty outline faint beside the full gold mark.
const Color slotTint{1, 1, 1, 0.3f};
constexpr Vec2 boardCentre{0, 120};
constexpr Vec2 boardSize{1080, 760};
// The rows are spaced for a board that reaches 380 above and below its centre: the title, 100 high
// at 310, ends at 360, and the buttons, 130 high at -285, end at -350.
constexpr float titleY = 310;
constexpr float countersY = -15;
constexpr float timesY = -110;
constexpr float newBestY = -180;
constexpr float buttonsY = -285;
// Buttons 280 wide at -310, 0 and 310 leave gaps of 30, and the outer edges at 450 stay inside the
// board's half width of 540.
constexpr float buttonSpacing = 310;
constexpr Vec2 heldButtonSize{280, 130};
constexpr float markSize = 170;
constexpr float middleMarkSize = 210;

// The button callbacks go through here. When the handle gives null, the press does nothing instead
// of calling through a dead pointer.
void Call(const Handle<Gameplay>& gameplay, void (Gameplay::*operation)()) {
  if (Gameplay* target = gameplay.Get()) (target->*operation)();
}

// Makes a square picture for decoration. With raycastTarget off it does not take a touch meant for
// a control.
GameObject& Picture(Engine& engine, std::string name, Transform& parent, Vec2 position, float size,
                    std::string sprite, Color color) {
  GameObject& object = MakeImage(engine, std::move(name), parent, position, {size, size}, std::move(sprite), color);
  object.GetComponent<Image>()->raycastTarget = false;
  return object;
}

// Three marks, the middle one raised and larger, each over its empty outline.
void BuildMarks(Engine& engine, Transform& board, Gameplay& gameplay) {
  // Positions and marks are matched by index, left to right, so both arrays must keep the same
  // order.
  const Vec2 positions[] = {{-240, 140}, {0, 170}, {240, 140}};
  Handle<GameObject>* marks[] = {&gameplay.finishBall1, &gameplay.finishBall2, &gameplay.finishBall3};
  for (int i = 0; i < 3; ++i) {
    const float size = i == 1 ? middleMarkSize : markSize;
    const std::string number = std::to_string(i + 1);
    Picture(engine, "markSlot" + number, board, positions[i], size, "StarOutline", slotTint);
    // The mark has the same place and size as its slot, so it covers the outline once shown. Only
    // the mark is switched off; the slot stays visible.
    GameObject& mark = Picture(engine, "finishBall" + number, board, positions[i], size, "Star", starGold);
    mark.SetActive(false);
    *marks[i] = &mark;
  }
}

// Only the two number texts go to gameplay, since the icons never change. The numbers are
// left-aligned so that more digits grow away from the icon: the star text starts at -185, the icon
// ends at -208.
void BuildCounters(Engine& engine, Transform& board, Gameplay& gameplay) {
  Picture(engine, "starIcon", board, {-250, countersY}, 84, "Star", starGold);
  gameplay.finishStars =
      MakeLabel(engine, "finishStars", board, {-105, countersY}, {160, 100}, "0", 68, TextAnchor::MiddleLeft)
          .GetComponent<Text>();
  Picture(engine, "coinIcon", board, {90, countersY}, 84, "Coin", starGold);
  gameplay.finishCoins =
      MakeLabel(engine, "finishCoins", board, {255, countersY}, {200, 100}, "+0", 68, TextAnchor::MiddleLeft)
          .GetComponent<Text>();
}

// The run's time beside the level's best, and the mark of a new best.
void BuildTimes(Engine& engine, Transform& board, Gameplay& gameplay) {
  // Both texts start empty. At 440 wide and centred on -230 and 230, they leave 20 between them.
  gameplay.finishTime =
      MakeLabel(engine, "finishTime", board, {-230, timesY}, {440, 80}, "", 50).GetComponent<Text>();
  gameplay.finishBest = MakeLabel(engine, "finishBest", board, {230, timesY}, {440, 80}, "", 50, TextAnchor::MiddleCenter,
                                  Color::FromHex(0xC9D6EA))
                            .GetComponent<Text>();
  // The label is a child of this image, so one handle is enough to show or hide the whole badge.
  GameObject& mark = MakeImage(engine, "newBest", board, {0, newBestY}, {300, 70}, "Button", primaryOrange);
  mark.GetComponent<Image>()->raycastTarget = false;
  MakeLabel(engine, "label", mark.transform(), {0, 0}, {260, 60}, "NEW BEST", 42).GetComponent<Text>()->raycastTarget =
      false;
  mark.SetActive(false);
  gameplay.newBest = &mark;
}

// Each button sits in the holder the run controller shows and hides.
GameObject& HeldButton(Engine& engine, std::string holder, std::string control, Transform& board, Vec2 position,
                       std::string icon, std::function<void()> onClick, std::string label = {}) {
  // The holder, not the button, is returned and switched off, so showing it needs no access to the
  // button inside. Both have the same size, so the button fills its holder.
  GameObject& held = MakeRect(engine, std::move(holder), board, position, heldButtonSize);
  MakeButton(engine, std::move(control), held.transform(), {0, 0}, heldButtonSize, {secondaryBlue, std::move(label), std::move(icon), 44},
             std::move(onClick));
  held.SetActive(false);
  return held;
}

// The prompt hangs on the full-screen root, not on the board. At 360 wide and centred on 750 its
// left edge is at 570, clear of the board's edge at 540.
void BuildRatePrompt(Engine& engine, Transform& finish, const Handle<Gameplay>& handle, Gameplay& gameplay) {
  GameObject& prompt = MakePanel(engine, "rateMe", finish, {750, 120}, {360, 460});
  Transform& at = prompt.transform();
  MakeLabel(engine, "question", at, {0, 150}, {320, 120}, "ENJOYING\nQUORVEL?", 44);
  // Steps of 60 from -120 put the fifth star at 120, so the row is centred. The stars are pictures
  // only; the button below them does the work.
  for (int i = 0; i < 5; ++i) {
    Picture(engine, "rateStar" + std::to_string(i + 1), at, {-120.0f + 60.0f * static_cast<float>(i), 40}, 54,
            "Star", starGold);
  }
  MakeButton(engine, "RateMe", at, {0, -110}, {280, 130}, {primaryOrange, "RATE", "", 52},
             [handle] { Call(handle, &Gameplay::RateMe); });
  prompt.SetActive(false);
  gameplay.rateMe = &prompt;
}

}  // namespace

void BuildFinishPanel(Engine& engine, Transform& canvas, Gameplay& gameplay) {
  // Each button callback copies this handle, so none of them keeps the gameplay reference after
  // this function returns.
  const Handle<Gameplay> handle(&gameplay);
  GameObject& finish = MakeFullScreen(engine, "finish", canvas);
  // The rating prompt beside the board keeps clear of a notch.
  finish.AddComponent<ScreenSafeArea>()->rectSafeArea = &RectOf(finish);
  GameObject& board = MakePanel(engine, "finishBoard", finish.transform(), boardCentre, boardSize);
  Transform& at = board.transform();
  gameplay.finishTitle = MakeLabel(engine, "finishTitle", at, {0, titleY}, {1000, 100}, "LEVEL COMPLETE", 76)
                             .GetComponent<Text>();
  BuildMarks(engine, at, gameplay);
  BuildCounters(engine, at, gameplay);
  BuildTimes(engine, at, gameplay);
  gameplay.finishStatistic = &HeldButton(engine, "finishStatistic", "Statistic", at, {-buttonSpacing, buttonsY},
                                         "Leaderboard", [handle] { Call(handle, &Gameplay::Statistic); });
  gameplay.finishShare = &HeldButton(engine, "finishShare", "Share", at, {0, buttonsY}, "Share",
                                     [handle] { Call(handle, &Gameplay::Share); });
  gameplay.finishWatch = &HeldButton(engine, "finishWatch", "Watch", at, {buttonSpacing, buttonsY}, "Play",
                                     [handle] { Call(handle, &Gameplay::Watch); }, "WATCH");
  BuildRatePrompt(engine, finish.transform(), handle, gameplay);
  // Switching off the root hides the finished tree. The marks, held buttons, badge and prompt were
  // also switched off one by one, so each needs its own switching on.
  finish.SetActive(false);
  gameplay.finish = &finish;

  // This object is made outside the canvas, so hiding the panel does not switch it off.
  GameObject& sharing = engine.CreateObject("ShareButton");
  gameplay.shareScript = sharing.AddComponent<ShareButton>();
  BuildLeaderboardScreen(engine);
}

void AttachFinishResume(Engine& engine, GameObject& resume, Gameplay& gameplay) {
  // The glow copies the button's size as it is now, so the button needs its final size before this
  // call.
  const Vec2 size = RectOf(resume).sizeDelta();
  // An alpha of 0 keeps the glow invisible until its colour is changed. It lies over the button,
  // so it must not take touches either.
  GameObject& glow = MakeImage(engine, "resumeShine", resume.transform(), {0, 0}, size, "Button", {1, 1, 1, 0});
  glow.GetComponent<Image>()->raycastTarget = false;
  auto* shine = glow.AddComponent<Shine>();
  shine->highlight = glow.GetComponent<Image>();
  gameplay.resume = &resume;
  gameplay._resumeShine = shine;
  // The inactive sprite and colour are only stored here; the button's present face is left as it
  // is.
  gameplay.resumeInactive = "Button";
  gameplay.resumeInactiveColor = greyedOut;
}

}  // namespace qv
