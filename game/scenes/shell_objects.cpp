/*
 * Builds the loading picture with its fader, the back-key handler and, on request, the menu's exit
 * and message boxes. BuildShellObjects calls the builders in turn and returns pointers to the
 * resulting components. The interface pieces are made first and then handed to a component that
 * sits on an object of its own, outside the canvas. The back handler comes before the exit box,
 * whose buttons call it, and is linked to the message box last.
 */
#include "game/scenes/shell_objects.h"

#include "game/scenes/title_art.h"
#include "game/scenes/ui_kit.h"
#include "game/shell/android_back.h"
#include "game/shell/dialog_box.h"
#include "game/shell/loading.h"

namespace qv {

namespace {

const Color loadingSky = Color::FromHex(0x4F9FE6);
const Color loadingHorizon = Color::FromHex(0xD3EAF8);
constexpr Vec2 windowSize{1000, 560};
// In the exit box, buttons centred at -210 and 210 have inner edges at -30 and 30, so 60 units lie
// between them. Their outer edges at ±390 stay inside the window's ±500.
constexpr Vec2 windowButtonSize{360, ui::buttonHeight};

// The picture that shows while the next scene loads: sky, the logo, a ball
// and the word LOADING.
GameObject& BuildLoadingScreen(Engine& engine, Transform& canvas) {
  GameObject& screen = ui::MakeCover(engine, "loadingScreen", canvas, loadingSky);
  GameObject& haze = ui::MakeImage(engine, "haze", screen.transform(), {0, -360}, {1920, 360}, "", loadingHorizon);
  haze.GetComponent<Image>()->raycastTarget = false;
  // The position and size given above are for a centred rectangle and are replaced here. With both
  // anchors on the bottom edge, a zero width delta means the parent's full width, and the bottom
  // pivot makes the 360 units rise from the edge.
  ui::RectOf(haze).SetAnchors({0, 0}, {1, 0});
  ui::RectOf(haze).SetPivot({0.5f, 0});
  ui::RectOf(haze).SetSizeDelta({0, 360});
  ui::RectOf(haze).SetAnchoredPosition({0, 0});
  ui::MakeTitleLogo(engine, "logo", screen.transform(), {0, 120}, 200);
  ui::MakeBasketBall(engine, "ball", screen.transform(), {-170, -230}, 90);
  ui::MakeLabel(engine, "loadingText", screen.transform(), {60, -230}, {480, 120}, "LOADING...", 64);
  screen.SetActive(false);
  return screen;
}

Loading& BuildLoading(Engine& engine) {
  GameObject& canvas = ui::MakeCanvas(engine, "LoadingCanvas", loadingCanvasOrder);
  GameObject& screen = BuildLoadingScreen(engine, canvas.transform());
  GameObject& fader = ui::MakeCover(engine, "fader", canvas.transform(), {0, 0, 0, 0});
  auto* faderImage = fader.GetComponent<Image>();
  // Only the image is switched off and its object stays active, unlike the loading screen, which
  // is inactive as a whole.
  faderImage->SetEnabled(false);
  auto* loading = engine.CreateObject("Loading").AddComponent<Loading>();
  loading->loadingScreen = &screen;
  loading->fader = faderImage;
  return *loading;
}

// A window over a full-screen blackout that the root carries as its image.
GameObject& BuildModal(Engine& engine, const char* name, Transform& canvas, GameObject*& window) {
  // Full transparency does not stop the cover from catching taps, so while the modal is up a tap
  // beside the window does not reach what lies behind.
  GameObject& root = ui::MakeCover(engine, name, canvas, {0, 0, 0, 0});
  window = &ui::MakePanel(engine, "window", root.transform(), {0, 0}, windowSize);
  root.SetActive(false);
  return root;
}

void BuildExitBox(Engine& engine, Transform& canvas, AndroidBack& back) {
  GameObject* window = nullptr;
  GameObject& exitBox = BuildModal(engine, "exitBox", canvas, window);
  Transform& inside = window->transform();
  ui::MakeLabel(engine, "title", inside, {0, 150}, {900, 100}, "EXIT GAME?", 72);
  ui::MakeLabel(engine, "question", inside, {0, 40}, {900, 80}, "Do you really want to leave?", 44);
  // The click handlers hold a handle and test it at each click, so a click does nothing once the
  // target is gone.
  Handle<AndroidBack> target(&back);
  // Staying is the safe answer to start from.
  ui::MakeButton(engine, "CloseExit", inside, {-210, -160}, windowButtonSize, {ui::secondaryBlue, "NO", "Close", 48},
                 [target] { if (target) target->CloseExit(); })
      .GetComponent<Button>()
      ->mainAction = true;
  ui::MakeButton(engine, "ExitGame", inside, {210, -160}, windowButtonSize, {ui::primaryOrange, "YES", "Check", 48},
                 [target] { if (target) target->ExitGame(); });
  back.exitBox = &exitBox;
  back.window = &ui::RectOf(*window);
}

DialogBox& BuildDialogBox(Engine& engine, Transform& canvas) {
  GameObject* window = nullptr;
  GameObject& root = BuildModal(engine, "dialogBox", canvas, window);
  Transform& inside = window->transform();
  GameObject& text = ui::MakeLabel(engine, "textDialogBox", inside, {0, 60}, {900, 300}, "", 48);
  // The label spans y from -90 to 210, and the button's top edge is at -106, so a wrapped message
  // has 16 units to spare below.
  text.GetComponent<Text>()->wrap = true;
  auto* box = engine.CreateObject("DialogBox").AddComponent<DialogBox>();
  Handle<DialogBox> target(box);
  ui::MakeButton(engine, "Close", inside, {0, -170}, windowButtonSize, {ui::primaryOrange, "OK", "Check", 48},
                 [target] { if (target) target->Close(); })
      .GetComponent<Button>()
      ->mainAction = true;
  box->dialogBox = &root;
  box->window = &ui::RectOf(*window);
  box->textDialogBox = text.GetComponent<Text>();
  return *box;
}

}  // namespace

ShellObjects BuildShellObjects(Engine& engine, const ShellOptions& options) {
  // The scope lasts until either return. Scene builders call this inside a batch of their own, so
  // batches must nest.
  BatchScope batch(engine);
  ShellObjects shell;
  shell.loading = &BuildLoading(engine);
  shell.back = engine.CreateObject("AndroidBack").AddComponent<AndroidBack>();
  // Without the menu no dialog canvas is made, the returned dialogBox stays null and the back
  // handler's box fields are not set here.
  if (!options.menu) return shell;
  GameObject& canvas = ui::MakeCanvas(engine, "DialogCanvas", dialogCanvasOrder);
  BuildExitBox(engine, canvas.transform(), *shell.back);
  shell.dialogBox = &BuildDialogBox(engine, canvas.transform());
  shell.back->dialogBoxScript = shell.dialogBox;
  return shell;
}

}  // namespace qv
