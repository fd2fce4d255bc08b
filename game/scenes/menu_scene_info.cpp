/*
 * Builds the about screen as one hidden window with two layers in the same place: the normal
 * content and the withdraw view. `CreateInfoScreen` has to run first, because `BuildInfoScreen`
 * looks up the button lock that it adds. Clicks that belong to `Info` are bound here, while the
 * three consent buttons are built without a click and handed back in `AboutParts`, so the privacy
 * window's builder can bind them afterwards.
 */
#include "game/scenes/menu_scene_info.h"

#include "game/menus/info.h"
#include "game/scenes/menu_scene_parts.h"
#include "game/scenes/title_art.h"
#include "game/scenes/ui_kit.h"
#include "game/services/analytics_events.h"
#include "game/shell/disable_menu_buttons.h"

namespace qv {

namespace {

using namespace ui;

constexpr Vec2 windowSize{1240, 860};
constexpr float titleY = 350;
constexpr Vec2 linkSize{500, buttonHeight};
const Color noteColor = Color::FromHex(0xC9D6EA);

// Expects the `DisableMenuButtons` added by `CreateInfoScreen`: the pointer is used without a
// check.
void LockMenuButtons(Info& info, const MenuPage& page) {
  auto* lock = info.GetComponent<DisableMenuButtons>();
  lock->play = page.play;
  lock->balls = page.balls;
  lock->settings = page.settings;
  lock->statistic = page.statistic;
  lock->info = page.info;
}

// The click keeps a `Handle` and asks it again each time, so a click that finds no `Info` does
// nothing.
std::function<void()> Bind(Info& info, void (Info::*operation)()) {
  Handle<Info> target(&info);
  return [target, operation] {
    if (Info* screen = target.Get()) (screen->*operation)();
  };
}

Button* ButtonOf(GameObject& object) { return object.GetComponent<Button>(); }

void BuildContent(Engine& engine, Transform& window, Info& info, AboutParts& parts) {
  GameObject& content = MakeFullScreen(engine, "content", window);
  Transform& at = content.transform();
  MakeTitleLogo(engine, "quorvel", at, {0, 200}, 120);
  // The label starts with the prefix alone; `info.version` keeps its text so that the screen can
  // reach it later.
  GameObject& version = MakeLabel(engine, "version", at, {0, 80}, {800, 70}, Info::versionPrefix, 40,
                                  TextAnchor::MiddleCenter, noteColor);
  info.version = version.GetComponent<Text>();
  MakeButton(engine, "OpenPrivacyPolicy", at, {-280, -80}, linkSize, {secondaryBlue, "PRIVACY POLICY", "Info", 40},
             Bind(info, &Info::OpenPrivacyPolicy));
  MakeButton(engine, "RateApp", at, {280, -80}, linkSize, {primaryOrange, "RATE THE GAME", "Star", 42},
             Bind(info, &Info::RateApp));
  // The empty click is deliberate: `BindAbout` in the privacy builder adds the listener through
  // `parts.openWithdrawConsent`.
  GameObject& withdraw = MakeButton(engine, "OpenWithdrawConsent", at, {-280, -270}, linkSize,
                                    {secondaryBlue, "MY CONSENT", "Check", 42}, {});
  parts.openWithdrawConsent = ButtonOf(withdraw);
  // The analytics object is looked up at the click, not while building, so it may be created
  // later; without one the click does nothing.
  MakeButton(engine, "Authors", at, {280, -270}, linkSize, {secondaryBlue, "AUTHORS", "Star", 42}, [] {
    if (AnalyticsEvents* analytics = AnalyticsEvents::Instance()) analytics->Authors();
  });
  parts.content = &content;
}

void BuildWithdrawView(Engine& engine, Transform& window, AboutParts& parts) {
  GameObject& view = MakeFullScreen(engine, "withdrawConsent", window);
  Transform& at = view.transform();
  GameObject& note = MakeLabel(engine, "note", at, {0, 90}, {1000, 300},
                               "You agreed that the advertising service may use data about your device. "
                               "Withdraw to be asked again: the game then shows the privacy window.",
                               44, TextAnchor::MiddleCenter, noteColor);
  note.GetComponent<Text>()->wrap = true;
  parts.show = ButtonOf(
      MakeButton(engine, "Show", at, {-280, -200}, linkSize, {primaryOrange, "WITHDRAW", "Close", 44}, {}));
  parts.back = ButtonOf(MakeButton(engine, "Back", at, {280, -200}, linkSize, {secondaryBlue, "BACK", "Back", 44}, {}));
  // Only `content` starts active, since both layers fill the same window and would otherwise be
  // drawn over each other.
  view.SetActive(false);
  parts.withdrawConsent = &view;
}

}  // namespace

Info& CreateInfoScreen(Engine& engine) {
  GameObject& control = engine.CreateObject("InfoScreen");
  control.AddComponent<DisableMenuButtons>();
  return *control.AddComponent<Info>();
}

AboutParts BuildInfoScreen(Engine& engine, Info& info, const MenuPage& page) {
  LockMenuButtons(info, page);
  AboutParts parts;
  GameObject& panel = MakeFullScreen(engine, "info", page.canvas->transform());
  GameObject& window = MakePanel(engine, "window", panel.transform(), {0, 0}, windowSize);
  Transform& inside = window.transform();
  MakeImage(engine, "icon", inside, {-200, titleY}, {84, 84}, "Info").GetComponent<Image>()->raycastTarget = false;
  MakeLabel(engine, "title", inside, {40, titleY}, {420, 110}, "ABOUT", 72);
  // Positions count from the window's centre: 1240 / 2 - 90 = 530, which puts the button's centre
  // 90 units inside the right edge.
  MakeButton(engine, "Close", inside, {windowSize.x / 2 - 90, titleY}, {buttonHeight, buttonHeight},
             {secondaryBlue, "", "Close"}, Bind(info, &Info::Close));
  BuildContent(engine, inside, info, parts);
  BuildWithdrawView(engine, inside, parts);
  // Hides both layers at once; the `Info` component sits on its own "InfoScreen" object and stays
  // active.
  panel.SetActive(false);
  info.panel = &panel;
  info.mainMenu = page.mainMenu;
  info.blackout = page.blackout;
  return parts;
}

}  // namespace qv
