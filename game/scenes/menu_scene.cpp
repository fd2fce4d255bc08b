/*
 * Assembles the menu scene: a lit 3D backdrop, the camera, the main page and the screens that open
 * over it. Building runs in two passes, because page and screens need each other: the screen
 * components are created first so the page can offer their buttons, and their panels are built
 * afterwards from what the page holds. StartMenu gathers pointers along the way, the camera first,
 * the page's rects next and the fader last, and the ball collection copies some of them, so it
 * must follow the main page.
 */
#include "game/scenes/menu_scene.h"

#include <algorithm>
#include <string>

#include "engine/platform/pref_system.h"
#include "engine/render/camera.h"
#include "engine/render/fog.h"
#include "engine/render/halo.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sky.h"
#include "engine/tween/tweens.h"
#include "game/control/rotation.h"
#include "game/core/ball_list.h"
#include "game/core/pref_keys.h"
#include "game/menus/balls.h"
#include "game/menus/info.h"
#include "game/menus/levels.h"
#include "game/menus/main_menu.h"
#include "game/menus/settings.h"
#include "game/menus/start_menu.h"
#include "game/menus/statistic.h"
#include "game/scenes/graphics_objects.h"
#include "game/scenes/menu_scene_balls.h"
#include "game/scenes/menu_scene_info.h"
#include "game/scenes/menu_scene_parts.h"
#include "game/scenes/menu_scene_privacy.h"
#include "game/scenes/menu_scene_settings.h"
#include "game/scenes/menu_scene_statistic.h"
#include "game/scenes/persistent_managers.h"
#include "game/scenes/shell_objects.h"
#include "game/scenes/title_art.h"
#include "game/scenes/ui_kit.h"
#include "game/shell/android_back.h"
#include "game/shell/screen_safe_area.h"

namespace qv {

namespace {

// The menu camera drifts down onto its resting place (7, 0, 0) from here,
// looking slightly down the course.
const Vec3 cameraStart{7, 1.6f, -5};
const Vec3 cameraTilt{8, 0, 0};
constexpr float backdropSpin = 14;  // seconds per turn of the ball and star

// The coin bar and the side bar stand in the top corners, this far in.
constexpr float barInset = 56;
constexpr float barTop = 55;
constexpr Vec2 statusBarSize{330, 110};
constexpr Vec2 sideBarSize{170, 320};
// What the title logo keeps free between itself and them.
constexpr float logoClearance = 16;

// ---- 3D backdrop ------------------------------------------------------------

// A slab of course: warm stone on top, darker body, light edge trims.
void CourseSlab(Engine& engine, const std::string& name, Vec3 top, Vec3 size) {
  // `top` is the centre of the upper surface, not of the slab. The stone is 0.08 thick and centred
  // 0.04 lower, so its upper face lies at top.y; the body hangs below it, and with size.y = 0.7
  // its centre is 0.08 + 0.35 = 0.43 down. The body is 0.02 narrower and shorter, which keeps its
  // sides from sharing a plane with the stone's.
  CreateProp(engine, name, MeshRecipe::Box({size.x, 0.08f, size.z}), "road", top + Vec3(0, -0.04f, 0));
  CreateProp(engine, name + "Body", MeshRecipe::Box({size.x - 0.02f, size.y, size.z - 0.02f}), "roadSide",
             top + Vec3(0, -0.08f - size.y / 2, 0));
  for (float side : {-1.0f, 1.0f}) {
    // Each trim is 0.14 wide, so moving its centre in by half of that sets its outer side flush
    // with the slab's edge: a 2.4 wide slab has them at ±1.13, reaching ±1.2.
    CreateProp(engine, name + "Trim", MeshRecipe::Box({0.14f, 0.1f, size.z}), "trim",
               top + Vec3(side * (size.x / 2 - 0.07f), 0.05f, 0));
  }
}

// A component, not a tween: the ball collection kills every tween when it closes.
void Spin(GameObject& object) {
  // Degrees per physics step: 360 / 14 is about 25.7 a second, and times the step length this
  // gives 0.51 for a step of 0.02 s. The turn thus takes the same time whatever the step is.
  object.AddComponent<Rotation>()->vectorRotate = {0, 360 / backdropSpin * TimeState::fixedDeltaTime, 0};
}

// The selected ball rests on the course, turning slowly; only the
// basketball has the rubber second material.
void MenuBall(Engine& engine, Vec3 position) {
  int selected = Prefs::GetInt(pref::selectedBall.key);
  // A saved index outside the list, such as one kept from a longer list, falls back to ball 0.
  if (selected < 0 || selected >= BallCount()) selected = 0;
  const BallEntry& entry = BallList()[selected];
  MeshRecipe recipe;
  recipe.mesh = std::string(entry.model);
  recipe.radius = 0.5f;
  const std::string rubber = selected == 0 ? std::string(ballRubberMaterial) : std::string();
  GameObject& ball =
      CreateProp(engine, "menuBall", recipe, std::string(entry.skin), position, {0, 0, 0}, rubber);
  ball.transform().SetEulerAngles(entry.rotationVector);
  Spin(ball);
}

void BuildBackdrop(Engine& engine) {
  GameObject& sun = engine.CreateObject("Sun");
  sun.transform().SetEulerAngles({50, -30, 0});
  sun.AddComponent<Light>();
  GameObject& environment = engine.CreateObject("Sky");
  environment.AddComponent<Sky>()->SetMountains();
  engine.CreateObject("Fog").AddComponent<Fog>();
  MeshRecipe mountains;
  mountains.mesh = "mountains";
  mountains.radius = 150;
  mountains.size = {230, 0, 0};
  mountains.height = 45;
  CreateProp(engine, "backdrop", mountains, "backdrop", {7, -30, 40});

  CourseSlab(engine, "menuRoad", {4.6f, -1.45f, 16}, {2.4f, 0.7f, 36});
  CourseSlab(engine, "menuPlatform", {10.5f, -1.0f, 13}, {4, 0.6f, 6});
  // The road's top is at -1.45 and the ball's centre at -0.95, so with its radius of 0.5 the ball
  // just touches the road.
  MenuBall(engine, {4.6f, -0.95f, 4.2f});
  MeshRecipe starRecipe;
  starRecipe.mesh = "star";
  starRecipe.radius = 0.42f;
  starRecipe.innerRadius = 0.19f;
  starRecipe.thickness = 0.14f;
  GameObject& star = CreateProp(engine, "menuStar", starRecipe, "star", {10.5f, 0, 13});
  star.AddComponent<Halo>()->size = 1.5f;
  Spin(star);
}

GameObject& BuildCamera(Engine& engine) {
  GameObject& camera = engine.CreateObject("mainCamera");
  camera.SetTag("MainCamera");
  camera.transform().SetPosition(cameraStart);
  camera.transform().SetEulerAngles(cameraTilt);
  camera.AddComponent<Camera>()->fieldOfView = 60;
  return camera;
}

// ---- Main menu page ---------------------------------------------------------

// A tab button whose screen the scene does not carry is greyed and dead.
Button* TabButton(Engine& engine, const char* name, Transform& bar, Vec2 at, Vec2 size, ui::ButtonLook look,
                  bool offered, std::function<void()> onClick) {
  // The callers pass the screen pointer as `offered`, so a null screen means not offered. The
  // greyed button stays visible, but null is returned for it, so whoever takes buttons from the
  // page must expect null.
  if (!offered) look.color = ui::greyedOut;
  auto* button = ui::MakeButton(engine, name, bar, at, size, look, std::move(onClick)).GetComponent<Button>();
  button->interactable = offered;
  return offered ? button : nullptr;
}

// Held as the common base so that the main menu and the back key can take them alike;
// BuildMenuScene casts them back for the panel builders.
struct Screens {
  PanelScreen* balls = nullptr;
  PanelScreen* settings = nullptr;
  PanelScreen* statistic = nullptr;
  PanelScreen* info = nullptr;
};

GameObject& BuildStatusBar(Engine& engine, Transform& canvas, Text*& coins) {
  GameObject& bar = ui::MakePanel(engine, "statusBar", canvas, {barInset, -barTop}, statusBarSize);
  RectTransform& rect = ui::RectOf(bar);
  // Anchor and pivot both move to the top left corner, so the position is the gap from that corner
  // to the bar's own: 56 right and 55 down. `coins` hands the counter's text back to the caller.
  rect.SetAnchors({0, 1}, {0, 1});
  rect.SetPivot({0, 1});
  ui::MakeImage(engine, "coinIcon", bar.transform(), {-105, 0}, {76, 76}, "Coin", ui::starGold)
      .GetComponent<Image>()
      ->raycastTarget = false;
  GameObject& text = ui::MakeLabel(engine, "coinsText", bar.transform(), {40, 0}, {210, 100}, "0", 56,
                                   TextAnchor::MiddleLeft);
  coins = text.GetComponent<Text>();
  return bar;
}

MenuPage BuildMainPage(Engine& engine, GameObject& canvas, MainMenu& menu, const Screens& screens,
                       StartMenu& start) {
  MenuPage page;
  page.canvas = &canvas;
  GameObject& main = ui::MakeFullScreen(engine, "mainMenu", canvas.transform());
  page.mainMenu = &main;
  Handle<MainMenu> target(&menu);
  // Turns a MainMenu method into a click handler that checks the handle at each press, so a press
  // with no menu behind it does nothing.
  auto call = [target](void (MainMenu::*operation)()) {
    return [target, operation] {
      if (target) (target.Get()->*operation)();
    };
  };

  // Between the coin bar and the side bar, which stand at the top corners.
  const float barsReach = barInset + std::max(statusBarSize.x, sideBarSize.x) + logoClearance;
  // `barsReach` is 56 + 330 + 16 = 402, the wider bar counted for both sides since the logo is
  // centred.
  GameObject& logo = ui::MakeFittedTitleLogo(engine, "quorvel", main.transform(), ui::RectOf(main), {0, 320}, 170,
                                             StartMenu::logoRestScale.x, barsReach);
  // The holder's rect goes to StartMenu and on to the ball collection, while the page keeps the
  // Button inside; moving the holder carries the button along.
  GameObject& playHolder = ui::MakeRect(engine, "playButton", main.transform(), {0, -50}, {440, 200});
  page.play = ui::MakeButton(engine, "Play", playHolder.transform(), {0, 0}, {440, 200},
                             {ui::primaryOrange, "PLAY", "Play", 80}, call(&MainMenu::Play))
                  .GetComponent<Button>();
  page.play->mainAction = true;

  GameObject& tabBar = ui::MakePanel(engine, "tabBar", main.transform(), {0, -398}, {1000, 170});
  page.balls = TabButton(engine, "Balls", tabBar.transform(), {-240, 0}, {440, ui::buttonHeight},
                         {ui::secondaryBlue, "BALLS", "Coin"}, screens.balls, call(&MainMenu::Balls));
  page.statistic =
      TabButton(engine, "Statistic", tabBar.transform(), {240, 0}, {440, ui::buttonHeight},
                {ui::secondaryBlue, "STATS", "Stats"}, screens.statistic, call(&MainMenu::Statistic));

  // The bars in the corners keep clear of a notch and the rounded corners.
  GameObject& corners = ui::MakeFullScreen(engine, "safeArea", main.transform());
  corners.AddComponent<ScreenSafeArea>()->rectSafeArea = &ui::RectOf(corners);
  GameObject& sideBar = ui::MakePanel(engine, "sideBar", corners.transform(), {-barInset, -barTop}, sideBarSize);
  // Mirror of the coin bar: anchored by its top right corner, hence the negative x inset.
  ui::RectOf(sideBar).SetAnchors({1, 1}, {1, 1});
  ui::RectOf(sideBar).SetPivot({1, 1});
  page.settings = TabButton(engine, "Settings", sideBar.transform(), {0, 72}, {130, 130},
                            {ui::secondaryBlue, "", "Settings"}, screens.settings, call(&MainMenu::Settings));
  page.info = TabButton(engine, "Info", sideBar.transform(), {0, -72}, {130, 130},
                        {ui::secondaryBlue, "", "Info"}, screens.info, call(&MainMenu::Info));

  Text* coins = nullptr;
  BuildStatusBar(engine, corners.transform(), coins);

  GameObject& blackout = ui::MakeCover(engine, "blackout", canvas.transform(), {0, 0, 0, 0});
  page.blackout = blackout.GetComponent<Image>();
  page.blackout->SetEnabled(false);

  start.quorvel = &ui::RectOf(logo);
  start.playButton = &ui::RectOf(playHolder);
  start.tabBar = &ui::RectOf(tabBar);
  start.sideBar = &ui::RectOf(sideBar);
  start.coinsText = coins;
  return page;
}

// The screens behind the tab and side bar buttons; a button whose screen is
// not built here stays greyed. Their components come first so that the main
// page can offer their buttons; their panels are built over the page later.
Screens BuildOtherScreens(Engine& engine) {
  Screens screens;
  screens.balls = &CreateBallCollection(engine);
  screens.statistic = &CreateStatisticScreen(engine);
  screens.settings = &CreateSettingsScreen(engine);
  screens.info = &CreateInfoScreen(engine);
  return screens;
}

void WireBackKey(AndroidBack& back, Levels& levels, const Screens& screens) {
  back.levelsScript = &levels;
  back.ballsScript = screens.balls;
  back.settingsScript = screens.settings;
  back.statisticScript = screens.statistic;
  back.infoScript = screens.info;
}

}  // namespace

void BuildMenuScene(Engine& engine) {
  BuildPersistentManagers(engine);
  BatchScope batch(engine);
  BuildBackdrop(engine);
  GameObject& camera = BuildCamera(engine);
  const ShellObjects shell = BuildShellObjects(engine, {.menu = true});

  GameObject& control = engine.CreateObject("StartMenu");
  auto* start = control.AddComponent<StartMenu>();
  start->mainCamera = &camera.transform();
  auto* menu = engine.CreateObject("MenuButtons").AddComponent<MainMenu>();

  AddCameraEffects(camera, false);
  AutoGraphics& autoGraphics = BuildAutoGraphics(engine);
  const Screens screens = BuildOtherScreens(engine);
  GameObject& canvas = ui::MakeCanvas(engine, "MenuCanvas");
  const MenuPage page = BuildMainPage(engine, canvas, *menu, screens, *start);
  Levels& levels = BuildLevelSelection(engine, page);
  // The casts are unchecked: each relies on BuildOtherScreens having put the matching type in that
  // field, so a change of type there must be repeated here.
  BuildBallCollection(engine, static_cast<Balls&>(*screens.balls), page, *start, camera.transform());
  BuildStatisticScreen(engine, static_cast<Statistic&>(*screens.statistic), page);
  BuildSettingsScreen(engine, static_cast<Settings&>(*screens.settings), page, &autoGraphics);
  // The info screen is built first, as the privacy window takes what that call returns.
  BuildPrivacyWindow(engine, BuildInfoScreen(engine, static_cast<Info&>(*screens.info), page));
  menu->levelsScript = &levels;
  menu->ballsScript = screens.balls;
  menu->settingsScript = screens.settings;
  menu->statisticScript = screens.statistic;
  menu->infoScript = screens.info;
  // Waits until the level selection exists; the shell must have supplied its back key handler.
  WireBackKey(*shell.back, levels, screens);

  // Made after the page and the ball screen on the same canvas, so its opaque black lies over them
  // when it is active. It starts inactive, and StartMenu holds its Image.
  GameObject& fader = ui::MakeCover(engine, "fader", canvas.transform(), {0, 0, 0, 1});
  fader.SetActive(false);
  start->fader = fader.GetComponent<Image>();
}

}  // namespace qv
