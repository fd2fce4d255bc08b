/*
 * Builds the ball collection of the menu: a 3D preview on a stand, and over it a screen with
 * title, arrows, a price and buy footer and a coin counter. CreateBallCollection makes the
 * components first, so that the main page can be built with them known; BuildBallCollection then
 * hangs the objects on them and must run after the page, from which it takes the canvas, the menu
 * buttons and the rects kept by StartMenu. Presses travel from the buttons through Call to the
 * methods of Balls.
 */
#include "game/scenes/menu_scene_balls.h"

#include "engine/render/drop_shadow.h"
#include "engine/render/mesh_renderer.h"
#include "game/control/rotation.h"
#include "game/menus/balls.h"
#include "game/menus/start_menu.h"
#include "game/scenes/menu_scene_parts.h"
#include "game/scenes/ui_kit.h"
#include "game/shell/disable_menu_buttons.h"
#include "game/shell/screen_safe_area.h"
#include "game/shell/status_bar.h"

namespace qv {

namespace {

// The preview stands 2.7 m in front of the camera's preview view, on its
// line of sight (the camera looks 8° down).
const Vec3 previewBall{-0.45f, -0.616f, 3.244f};
constexpr float previewRadius = 0.5f;
constexpr float standHeight = 0.3f;
constexpr float rimHeight = 0.06f;
// Degrees about the vertical per physics step: a turn in 24 s.
constexpr float previewTurn = 0.3f;

constexpr Vec2 titleSize{1000, 140};
constexpr Vec2 arrowSize{150, 150};
constexpr Vec2 footerSize{1180, 150};
constexpr float footerLift = 100;  // centre of the strip above the screen's bottom
constexpr Vec2 buyButtonSize{380, ui::buttonHeight};
const Color shortOfCoins = Color::FromHex(0xFF6B6B);

// T is deduced from the method, not fixed as Balls: &Balls::Close has the type of the class that
// declares Close, which may be a base of Balls. The handle is checked at each press, so one with
// no collection behind it does nothing.
template <class T>
std::function<void()> Call(Balls& balls, void (T::*operation)()) {
  Handle<Balls> target(&balls);
  return [target, operation] {
    if (target) (target.Get()->*operation)();
  };
}

void Untouchable(GameObject& object) {
  for (Graphic* graphic : object.GetComponents<Graphic>()) graphic->raycastTarget = false;
}

// A null parent leaves the object at the top level, as for the two parts of the stand, which must
// not turn with the turntable.
GameObject& Mesh(Engine& engine, std::string name, Transform* parent, const MeshRecipe& recipe,
                 std::string material) {
  GameObject& object = engine.CreateObject(std::move(name), parent);
  auto* renderer = object.AddComponent<MeshRenderer>();
  renderer->SetMesh(recipe);
  renderer->material = std::move(material);
  return object;
}

// The ball turns on a turntable so that its own angles stay the preview
// angles of the ball list; a tween would be killed when the screen closes.
void BuildPreview(Engine& engine, Balls& balls) {
  GameObject& turntable = engine.CreateObject("ballTurntable");
  turntable.transform().SetPosition(previewBall);
  turntable.AddComponent<Rotation>()->vectorRotate = {0, previewTurn, 0};
  MeshRecipe ballRecipe;
  ballRecipe.mesh = "ball";
  ballRecipe.radius = previewRadius;
  GameObject& ball = Mesh(engine, "ballObject", &turntable.transform(), ballRecipe, "default");
  balls.ballObject = &ball;

  // The ball sits on the rim; the stand ends under it, since two tops at one
  // height flicker in stripes.
  MeshRecipe stand;
  stand.mesh = "cylinder";
  stand.radius = 0.66f;
  stand.height = rimHeight;
  GameObject& rim = Mesh(engine, "ballStandTop", nullptr, stand, "trim");
  // Offsets count from the ball's centre: the rim sits 0.5 + 0.03 = 0.53 lower, so its top meets
  // the ball's underside.
  rim.transform().SetPosition(previewBall - Vec3(0, previewRadius + rimHeight / 2, 0));
  stand.radius = 0.62f;
  stand.height = standHeight;
  GameObject& base = Mesh(engine, "ballStand", nullptr, stand, "roadSide");
  // 0.5 + 0.06 + 0.15 = 0.71 below the ball's centre, which puts the top of the stand at the rim's
  // underside.
  base.transform().SetPosition(previewBall - Vec3(0, previewRadius + rimHeight + standHeight / 2, 0));
}

// Gives back the holder, not the button in it, so that Balls can move the rect with the button
// inside. It starts at the centre of `parent`.
GameObject& Arrow(Engine& engine, Transform& parent, const char* holder, const char* control,
                  const char* icon, std::function<void()> onClick) {
  GameObject& rect = ui::MakeRect(engine, holder, parent, {0, 0}, arrowSize);
  ui::MakeButton(engine, control, rect.transform(), {0, 0}, arrowSize, {ui::secondaryBlue, "", icon},
                 std::move(onClick));
  return rect;
}

// Children of a full-screen strip hang from its bottom edge.
GameObject& AtBottom(GameObject& object, float lift) {
  // Moves the origin to the middle of the parent's bottom edge, keeping x and adding `lift` to the
  // old y, so the object must have been laid out around the centre. For the footer strip y = 0
  // becomes 100, and at 150 high it spans 25 to 175 above the edge.
  RectTransform& rect = ui::RectOf(object);
  const Vec2 at = rect.anchoredPosition();
  rect.SetAnchors({0.5f, 0}, {0.5f, 0});
  rect.SetAnchoredPosition({at.x, at.y + lift});
  return object;
}

void BuildFooter(Engine& engine, Transform& screen, Balls& balls) {
  GameObject& footer = ui::MakeFullScreen(engine, "footer", screen);
  balls.footer = &ui::RectOf(footer);
  GameObject& strip =
      AtBottom(ui::MakePanel(engine, "footerPanel", footer.transform(), {0, 0}, footerSize), footerLift);
  Transform& inside = strip.transform();
  ui::MakeButton(engine, "Close", inside, {-footerSize.x / 2 + 85, 0}, {ui::buttonHeight, ui::buttonHeight},
                 {ui::secondaryBlue, "", "Close"}, Call(balls, &Balls::Close));
  Untouchable(ui::MakeImage(engine, "priceCoin", inside, {-250, 0}, {80, 80}, "Coin", ui::starGold));
  GameObject& price =
      ui::MakeLabel(engine, "priceText", inside, {-60, 0}, {280, 110}, "0", 64, TextAnchor::MiddleLeft);
  balls.priceText = price.GetComponent<Text>();

  // The holder's centre is at 590 - 230 = 360; being 380 wide it ends at 550, 40 short of the
  // strip's edge.
  GameObject& holder = ui::MakeRect(engine, "buyButton", inside, {footerSize.x / 2 - 230, 0}, buyButtonSize);
  GameObject& buy = ui::MakeButton(engine, "Buy", holder.transform(), {0, 0}, buyButtonSize,
                                   {ui::primaryOrange, Balls::buyLabel, "", 60}, Call(balls, &Balls::Buy));
  balls.buyButton = &holder;
  if (Transform* label = buy.transform().FindChild("label"))
    balls.buyButtonText = label->gameObject().GetComponent<Text>();
  balls.activeTint = ui::primaryOrange;
  balls.inactiveTint = ui::greyedOut;

  // Over the buy button, flush with the footer's right edge.
  GameObject& note =
      AtBottom(ui::MakePanel(engine, "notCoins", footer.transform(), {footerSize.x / 2 - 300, 0}, {600, 84}),
               footerLift + footerSize.y / 2 + 56);
  // The note's centre is at x = 590 - 300 = 290, so its 600 width ends at 590 with the strip. Its
  // lift is 100 + 75 + 56 = 231, which leaves its lower edge at 189, 14 above the strip.
  Untouchable(ui::MakeImage(engine, "icon", note.transform(), {-245, 0}, {56, 56}, "Coin", ui::starGold));
  ui::MakeLabel(engine, "label", note.transform(), {50, 0}, {480, 80}, "NOT ENOUGH COINS", 38,
                TextAnchor::MiddleLeft, shortOfCoins);
  note.SetActive(false);
  balls.notCoins = &note;
}

// The coin strip along the top edge, like the main page's counter.
void BuildStatusBar(Engine& engine, Transform& screen, Balls& balls, StatusBar& status) {
  GameObject& bar = ui::MakeFullScreen(engine, "statusBar", screen);
  GameObject& panel = ui::MakePanel(engine, "coinPanel", bar.transform(), {56, -55}, {330, 110});
  ui::RectOf(panel).SetAnchors({0, 1}, {0, 1});
  ui::RectOf(panel).SetPivot({0, 1});
  Untouchable(
      ui::MakeImage(engine, "coinIcon", panel.transform(), {-105, 0}, {76, 76}, "Coin", ui::starGold));
  GameObject& count = ui::MakeLabel(engine, "countCoins", panel.transform(), {40, 0}, {210, 100}, "0", 56,
                                    TextAnchor::MiddleLeft);
  status.countCoins = count.GetComponent<Text>();
  // Balls gets the full-screen strip rather than the small panel, so moving it shifts the panel
  // without touching the panel's corner inset.
  balls.statusBar = &bar;
}

}  // namespace

// The three components share one object, since BuildBallCollection fetches the other two through
// `balls`.
Balls& CreateBallCollection(Engine& engine) {
  GameObject& control = engine.CreateObject("BallCollection");
  control.AddComponent<StatusBar>();
  control.AddComponent<DisableMenuButtons>();
  return *control.AddComponent<Balls>();
}

void BuildBallCollection(Engine& engine, Balls& balls, const MenuPage& page, const StartMenu& start,
                         Transform& camera) {
  auto* lock = balls.GetComponent<DisableMenuButtons>();
  lock->play = page.play;
  lock->balls = page.balls;
  lock->settings = page.settings;
  lock->statistic = page.statistic;
  lock->info = page.info;
  BuildPreview(engine, balls);

  GameObject& screen = ui::MakeFullScreen(engine, "ballsScreen", page.canvas->transform());
  screen.AddComponent<ScreenSafeArea>()->rectSafeArea = &ui::RectOf(screen);
  GameObject& title = ui::MakeLabel(engine, "title", screen.transform(), {0, 306}, titleSize, "", 88);
  balls.title = &title;
  balls.nextButton = &ui::RectOf(
      Arrow(engine, screen.transform(), "nextButton", "Next", "ArrowRight", Call(balls, &Balls::Next)));
  balls.backButton = &ui::RectOf(
      Arrow(engine, screen.transform(), "backButton", "Back", "ArrowLeft", Call(balls, &Balls::Back)));
  BuildFooter(engine, screen.transform(), balls);
  auto* status = balls.GetComponent<StatusBar>();
  BuildStatusBar(engine, screen.transform(), balls, *status);
  status->menuCountCoins = start.coinsText;
  // Hidden once its parts are in place; the preview ball and its stand are separate objects and
  // stay active.
  screen.SetActive(false);

  balls.panel = &screen;
  balls.mainMenu = page.mainMenu;
  balls.mainCamera = &camera;
  balls.quorvel = start.quorvel;
  balls.playButton = start.playButton;
  balls.tabBar = start.tabBar;
  balls.sideBar = start.sideBar;
}

}  // namespace qv
