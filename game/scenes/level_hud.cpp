/*
 * Builds a level's interface and returns pointers to the parts that the run code works with.
 * BuildLevelHud makes a joystick canvas, an in-play canvas and a panel canvas, and each helper
 * adds one piece and records it in the shared LevelHud. Most pieces are left inactive, to be
 * switched on by whoever receives the pointers. Buttons reach Gameplay and StartGameplay through
 * handles looked up at the click, and Loading through its instance. Creation order matters twice:
 * later siblings draw over earlier ones, and some steps use fields that an earlier helper filled
 * in.
 */
#include "game/scenes/level_hud.h"

#include "engine/platform/platform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "game/control/controller.h"
#include "game/control/joystick.h"
#include "game/control/swipe_area.h"
#include "game/control/tilt_availability.h"
#include "game/core/pref_keys.h"
#include "game/core/gameplay.h"
#include "game/core/start_gameplay.h"
#include "game/scenes/finish_panel.h"
#include "game/scenes/ui_kit.h"
#include "game/shell/loading.h"
#include "game/shell/screen_safe_area.h"

namespace qv {
namespace {

using namespace ui;

const Color checkpointCyan = Color::FromHex(0x35D3DE);
constexpr Color shadowColor{0, 0, 0, 0.45f};
constexpr Color clear{0, 0, 0, 0};
constexpr Vec2 shadowOffset{4, -4};
constexpr Vec2 topLeft{0, 1};
constexpr Vec2 topRight{1, 1};
constexpr float hudButton = 150;

// Pins the object to a single point of its parent, so that the position becomes an offset from
// that point. With topRight, {-110, -100} means 110 left of and 100 below the corner, whatever the
// screen's width.
void Anchor(GameObject& object, Vec2 anchor, Vec2 position) {
  RectTransform& rect = RectOf(object);
  rect.SetAnchors(anchor, anchor);
  rect.SetAnchoredPosition(position);
}

// White text with a soft dark copy under it, for text over the 3D view.
void ShadowedLabel(Engine& engine, std::string name, Transform& parent, Vec2 position, Vec2 size, std::string text,
                   int fontSize) {
  // The dark copy is made first so that the white text draws over it. The text is moved in the
  // second call, as the first still needs it. Both share one group, which keeps them together when
  // it moves.
  GameObject& group = MakeRect(engine, std::move(name), parent, position, size);
  MakeLabel(engine, "shadow", group.transform(), shadowOffset, size, text, fontSize, TextAnchor::MiddleCenter,
            shadowColor);
  MakeLabel(engine, "text", group.transform(), {0, 0}, size, std::move(text), fontSize);
}

// The handle is looked up at the moment of the click, so a button that outlives its Gameplay does
// nothing. Passing the operation as a member pointer lets Pause, Calibrate and Resume share this
// check.
void Call(const Handle<Gameplay>& gameplay, void (Gameplay::*operation)()) {
  if (Gameplay* target = gameplay.Get()) (target->*operation)();
}

// The instance is fetched on each click rather than kept by the button. Without one the click does
// nothing.
void CallLoading(void (Loading::*operation)()) {
  if (Loading* loading = Loading::Instance()) (loading->*operation)();
}

// ---- In-play HUD ------------------------------------------------------------

GameObject& BuildStarCounter(Engine& engine, Transform& hud, LevelHud& built) {
  GameObject& panel = MakePanel(engine, "starsPanel", hud, {0, 0}, {300, 120});
  Anchor(panel, topLeft, {190, -100});
  MakeImage(engine, "starIcon", panel.transform(), {-85, 0}, {90, 90}, "Star", starGold);
  // The "0/0" is a placeholder; the Text goes out through built.starsCount for Gameplay to hold.
  GameObject& count = MakeLabel(engine, "starsCount", panel.transform(), {45, 0}, {190, 100}, "0/0", 60);
  built.starsCount = count.GetComponent<Text>();
  return panel;
}

// The button callbacks capture the handle by value, because they run long after this function has
// returned. The whole HUD is left inactive, and its pointer goes to both Gameplay and
// StartGameplay.
void BuildGameplayHud(Engine& engine, Transform& canvas, const Handle<Gameplay>& gameplay, LevelHud& built) {
  GameObject& hud = MakeFullScreen(engine, "gameplay", canvas);
  // The buttons in the corners keep clear of a notch and the rounded corners.
  hud.AddComponent<ScreenSafeArea>()->rectSafeArea = &RectOf(hud);
  built.gameplay = &hud;
  GameObject& pauseButton = MakeButton(engine, "Pause", hud.transform(), {0, 0}, {hudButton, hudButton},
                                       {secondaryBlue, "", "Pause"}, [gameplay] { Call(gameplay, &Gameplay::Pause); });
  Anchor(pauseButton, topRight, {-110, -100});
  GameObject& calibrateButton =
      MakeButton(engine, "calibrateIcon", hud.transform(), {0, 0}, {hudButton, hudButton},
                 {secondaryBlue, "", "Ring"}, [gameplay] { Call(gameplay, &Gameplay::Calibrate); });
  Anchor(calibrateButton, topRight, {-280, -100});
  // The bubble lies on top of the button and is mere decoration, so it must not catch the press
  // meant for the button below.
  MakeImage(engine, "bubble", calibrateButton.transform(), {0, 0}, {34, 34}, "Circle").GetComponent<Image>()
      ->raycastTarget = false;
  built.calibrateIcon = &calibrateButton;
  // Worked by the back key and the pause key while playing; the arrows steer.
  pauseButton.GetComponent<Button>()->navigable = false;
  calibrateButton.GetComponent<Button>()->navigable = false;
  BuildStarCounter(engine, hud.transform(), built);
  GameObject& badge = MakeImage(engine, "checkpointIcon", hud.transform(), {0, 0}, {120, 120}, "Circle",
                                checkpointCyan);
  Anchor(badge, topLeft, {100, -245});
  badge.GetComponent<Image>()->raycastTarget = false;
  MakeImage(engine, "flag", badge.transform(), {0, 0}, {72, 72}, "Flag").GetComponent<Image>()->raycastTarget = false;
  // The badge has its own switch within the HUD: showing the HUD does not show the badge until it
  // is made active as well.
  badge.SetActive(false);
  built.checkpointIcon = &badge;
  hud.SetActive(false);
}

void BuildButtonTimer(Engine& engine, Transform& canvas, LevelHud& built) {
  GameObject& panel = MakePanel(engine, "buttonTimer", canvas, {0, 0}, {360, 130});
  // Replaces the {0, 0} given to MakePanel, so the panel already stands at its hidden position
  // when it is first switched on.
  panel.transform().SetLocalPosition(Gameplay::buttonTimerHidden);
  MakeImage(engine, "clock", panel.transform(), {-110, 0}, {80, 80}, "Clock");
  GameObject& text = MakeLabel(engine, "buttonTimerText", panel.transform(), {40, 0}, {220, 110}, "00:00", 64);
  built.buttonTimerText = text.GetComponent<Text>();
  built.buttonTimer = &panel;
  panel.SetActive(false);
}

// The joystick measures in a canvas of its own width; the swipe area turns
// the camera from the right half of the screen.
void BuildJoystickCanvas(Engine& engine, LevelHud& built) {
  // A root object, given a RectTransform at creation in place of a plain transform, since the
  // children's anchors are measured against its rectangle.
  GameObject& canvas = engine.CreateObject("joystickCanvas", nullptr, std::make_unique<RectTransform>());
  canvas.SetLayer(Layers::UI);
  CanvasScaler::AddJoystickScaler(canvas);
  canvas.AddComponent<Canvas>()->sortingOrder = joystickCanvasOrder;
  // The cover is fully transparent but still has to receive the swipes. It is made before the
  // joystick zone, so the zone lies over it wherever the two overlap.
  GameObject& swipe = MakeCover(engine, "swipeArea", canvas.transform(), clear);
  RectOf(swipe).SetAnchors({0.5f, 0}, {1, 1});
  swipe.AddComponent<SwipeArea>();
  built.swipeArea = &swipe;

  GameObject& zone = MakeImage(engine, "joystick", canvas.transform(), {0, 0}, Joystick::idleZoneSize, "", clear);
  // With anchor and pivot both at the bottom left, position {0, 0} puts the zone's corner exactly
  // on the canvas's corner.
  RectOf(zone).SetAnchors({0, 0}, {0, 0});
  RectOf(zone).SetPivot({0, 0});
  RectOf(zone).SetAnchoredPosition({0, 0});
  // A press puts the base's pivot under the finger, so the pivot is its
  // centre. Anchored half its size in from the zone's top-left corner, it
  // rests with that corner at the rest position.
  constexpr Vec2 baseSize{220, 220};
  // Anchors are fractions of the parent, so half the base, 110 units, is divided by the zone's
  // size, and y is taken from 1 because it counts upwards. A zone 1100 wide and 550 high would
  // give {0.1, 0.8}. The zone must be created with the same idleZoneSize, or the base rests in the
  // wrong place.
  const Vec2 anchor{baseSize.x / 2 / Joystick::idleZoneSize.x, 1 - baseSize.y / 2 / Joystick::idleZoneSize.y};
  GameObject& base = MakeImage(engine, "background", zone.transform(), {0, 0}, baseSize, "JoystickBase");
  RectOf(base).SetAnchors(anchor, anchor);
  RectOf(base).SetPivot({0.5f, 0.5f});
  RectOf(base).SetAnchoredPosition(Joystick::restPosition);
  base.GetComponent<Image>()->raycastTarget = false;
  GameObject& knob = MakeImage(engine, "handle", base.transform(), {0, 0}, {100, 100}, "JoystickKnob");
  knob.GetComponent<Image>()->raycastTarget = false;
  // The component sits on the zone, not on the base or knob, and WireControls looks it up there
  // through built.joystick. It moves the two pictures through the pointers set here.
  auto* joystick = zone.AddComponent<Joystick>();
  joystick->background = &RectOf(base);
  joystick->handle = &RectOf(knob);
  built.joystick = &zone;
  zone.SetActive(false);
}

// ---- Panels -----------------------------------------------------------------

// Short enough to leave the screen entirely where it is parked, 800 below.
void BuildPausePanel(Engine& engine, Transform& canvas, const Handle<Gameplay>& gameplay, LevelHud& built) {
  GameObject& panel = MakePanel(engine, "pause", canvas, {0, 0}, {900, 500});
  // The parked position comes from Gameplay's own constant, so the panel starts where Gameplay
  // considers it hidden.
  panel.transform().SetLocalPosition(Gameplay::pauseHidden);
  Transform& at = panel.transform();
  MakeLabel(engine, "title", at, {0, 170}, {800, 100}, "PAUSED", 72);
  MakeButton(engine, "Resume", at, {0, 40}, {600, 130}, {primaryOrange, "RESUME", "Play", 56},
             [gameplay] { Call(gameplay, &Gameplay::Resume); })
      .GetComponent<Button>()
      ->mainAction = true;
  // Restart and Menu go to Loading rather than to Gameplay, so these callbacks capture nothing.
  MakeButton(engine, "Restart", at, {-240, -130}, {300, buttonHeight}, {secondaryBlue, "RESTART", "Restart", 40},
             [] { CallLoading(&Loading::Restart); });
  MakeButton(engine, "LoadMenu", at, {90, -130}, {300, buttonHeight}, {secondaryBlue, "MENU", "Home", 40},
             [] { CallLoading(&Loading::LoadMenu); });
  // The settings screen over a paused level comes with the settings screen.
  GameObject& settings = MakeButton(engine, "Settings", at, {330, -130}, {buttonHeight, buttonHeight},
                                     {greyedOut, "", "Settings"}, {});
  settings.GetComponent<Button>()->interactable = false;
  built.pause = &panel;
  panel.SetActive(false);
}

// Rays, disk and title are handed out as separate rectangles so that Gameplay can move each on its
// own. The flag is a child of the disk and follows it, while the hint is not handed out and stays
// where it is.
void BuildCheckpointPanel(Engine& engine, Transform& canvas, LevelHud& built) {
  GameObject& panel = MakeFullScreen(engine, "checkpoint", canvas);
  Transform& at = panel.transform();
  GameObject& rays = MakeImage(engine, "checkpointRays", at, {0, 60}, {640, 640}, "Halo", checkpointCyan);
  GameObject& disk = MakeImage(engine, "checkpointDiskette", at, {0, 60}, {300, 300}, "Circle", checkpointCyan);
  MakeImage(engine, "flag", disk.transform(), {0, 0}, {170, 170}, "Flag");
  // ShadowedLabel returns nothing, so the title gets a rectangle of its own around it. Moving that
  // one rectangle moves the white text and its shadow together.
  GameObject& title = MakeRect(engine, "checkpointTitle", at, {0, 0}, {1200, 160});
  ShadowedLabel(engine, "label", title.transform(), {0, 0}, {1200, 160}, "CHECKPOINT", 110);
  title.transform().SetLocalPosition(Gameplay::checkpointTitleHidden);
  ShadowedLabel(engine, "hint", at, {0, -170}, {1200, 80}, "Go on from the last checkpoint?", 48);
  for (GameObject* picture : {&rays, &disk}) picture->GetComponent<Image>()->raycastTarget = false;
  built.checkpointRays = &RectOf(rays);
  built.checkpointDiskette = &RectOf(disk);
  built.checkpointTitle = &RectOf(title);
  built.checkpoint = &panel;
  panel.SetActive(false);
}

// Must run before AttachFinishResume, which is given the resume button recorded here.
void BuildMenuButtons(Engine& engine, Transform& canvas, const Handle<Gameplay>& gameplay, LevelHud& built) {
  GameObject& row = MakeRect(engine, "menuButtons", canvas, {0, 0}, {1200, 1080});
  row.transform().SetLocalPosition(Gameplay::menuButtonsParked);
  Transform& at = row.transform();
  // Positions are the buttons' centres. Widths of 260, 260 and 460 at -390, -100 and 290 cover
  // -520 to -260, -230 to 30 and 60 to 520: gaps of 30, in a row centred on 0. Changing one width
  // means moving its neighbours too.
  MakeButton(engine, "LoadMenu", at, {-390, -340}, {260, 150}, {secondaryBlue, "", "Home"},
             [] { CallLoading(&Loading::LoadMenu); });
  MakeButton(engine, "Restart", at, {-100, -340}, {260, 150}, {secondaryBlue, "", "Restart"},
             [] { CallLoading(&Loading::Restart); });
  built.resume = &MakeButton(engine, "resume", at, {290, -340}, {460, 150}, {primaryOrange, "RESUME", "Play", 56},
                             [gameplay] { Call(gameplay, &Gameplay::Resume); });
  built.resume->GetComponent<Button>()->mainAction = true;
  built.menuButtons = &row;
  row.SetActive(false);
}

// Both the overlay and the number are handed out as objects, unlike the button timer, whose Text
// is handed out too. The "3" is what shows until the text is first changed.
void BuildCountdown(Engine& engine, Transform& canvas, LevelHud& built) {
  GameObject& overlay = MakeFullScreen(engine, "calibrate", canvas);
  GameObject& number = MakeRect(engine, "calibrateTimer", overlay.transform(), {0, 40}, {600, 420});
  auto* text = number.AddComponent<Text>("3", 320);
  text->alignment = TextAnchor::MiddleCenter;
  text->raycastTarget = false;
  built.calibrateTimer = &number;
  built.calibrate = &overlay;
  overlay.SetActive(false);
}

// ---- Level start ------------------------------------------------------------

void BuildStartScreen(Engine& engine, Transform& canvas, const Handle<StartGameplay>& start, LevelHud& built) {
  GameObject& screen = MakeFullScreen(engine, "startScreen", canvas);
  GameObject& tap = MakeButton(engine, "TapToStart", screen.transform(), {0, 0}, {0, 0}, {clear, "", ""}, [start] {
    if (StartGameplay* target = start.Get()) target->TapToStart();
  });
  // The button was made with size {0, 0}; anchors at opposite corners stretch it over its parent,
  // so a tap anywhere on the screen starts the level.
  RectOf(tap).SetAnchors({0, 0}, {1, 1});
  tap.GetComponent<Button>()->mainAction = true;
  GameObject& pill = MakePanel(engine, "prompt", screen.transform(), {0, -300}, {760, 150});
  // The prompt is drawn over the full-screen button. Were it a raycast target, a tap on the words
  // themselves would miss the button.
  pill.GetComponent<Image>()->raycastTarget = false;
  MakeImage(engine, "play", pill.transform(), {-290, 0}, {90, 90}, "Play", primaryOrange)
      .GetComponent<Image>()
      ->raycastTarget = false;
  const ControlWords words = Platform::controlWords();
  MakeLabel(engine, "label", pill.transform(), {50, 0}, {600, 130}, words.startPrompt, 64);
  // Where the platform has no steering hint, no label is made at all.
  if (!words.steeringHint.empty()) {
    MakeLabel(engine, "steeringHint", screen.transform(), {0, -420}, {1400, 70}, words.steeringHint, 40);
  }
  built.startScreen = &screen;
  screen.SetActive(false);
}

// The chosen mode shows in light blue; the choice is saved at once.
void MarkChoice(const LevelHud& built, int control) {
  // 0 is tilt and 1 is the joystick; another value leaves both buttons in the plain blue. Just the
  // colours change here: the choice itself is made by StartGameplay, in the buttons' own
  // callbacks.
  built.controlTiltBtn->GetComponent<Image>()->SetColor(control == 0 ? selectedBlue : secondaryBlue);
  built.controlJoystickBtn->GetComponent<Image>()->SetColor(control == 1 ? selectedBlue : secondaryBlue);
}

// Two big buttons choose the control, OK moves on, and TiltAvailability swaps the tilt button for
// a notice. The marking of the choice is kept apart from the choosing, so it can also be set from
// the stored preference and from a change in availability.
void BuildControlScreen(Engine& engine, Transform& canvas, const Handle<StartGameplay>& start, LevelHud& built) {
  GameObject& panel = MakePanel(engine, "controlScreen", canvas, {0, 0}, {1240, 780});
  Transform& at = panel.transform();
  MakeLabel(engine, "title", at, {0, 290}, {1100, 110}, "HOW DO YOU WANT TO STEER?", 64);
  GameObject& tilt = MakeButton(engine, "controlTiltBtn", at, {-290, 40}, {500, 280}, {secondaryBlue, "TILT", "", 72},
                                [start] {
                                  if (StartGameplay* target = start.Get()) target->ControlTilt();
                                });
  MakeLabel(engine, "hint", tilt.transform(), {0, -95}, {460, 60}, Platform::controlWords().tiltHint, 36);
  GameObject& stick =
      MakeButton(engine, "controlJoystickBtn", at, {290, 40}, {500, 280}, {secondaryBlue, "JOYSTICK", "", 72},
                 [start] {
                   if (StartGameplay* target = start.Get()) target->ControlJoystick();
                 });
  MakeLabel(engine, "hint", stick.transform(), {0, -95}, {460, 60}, Platform::controlWords().joystickHint, 36);
  built.controlTiltBtn = tilt.GetComponent<Button>();
  built.controlJoystickBtn = stick.GetComponent<Button>();
  // A copy, because the listeners below outlive the LevelHud that built refers to. It has to be
  // taken after the two button fields are set; fields filled in later do not reach it.
  const LevelHud marks = built;
  // Added beside the callback passed to MakeButton, so one click both makes the choice and
  // recolours the buttons.
  tilt.GetComponent<Button>()->onClick.AddListener([marks] { MarkChoice(marks, 0); });
  stick.GetComponent<Button>()->onClick.AddListener([marks] { MarkChoice(marks, 1); });
  // Read from the store: the managers may be built in the same batch as the level.
  MarkChoice(built, pref::control.Get());
  // Where nothing can be tilted, a notice stands in the tilt button's place
  // and the joystick is the choice.
  GameObject& notice = MakeImage(engine, "tiltUnavailable", at, {-290, 40}, {500, 280}, "Button", greyedOut);
  MakeLabel(engine, "label", notice.transform(), {0, 20}, {460, 100}, "TILT", 72);
  MakeLabel(engine, "hint", notice.transform(), {0, -95}, {460, 60}, TiltAvailability::notice, 36);
  // Tilt is assumed to be available until TiltAvailability, given both objects below, finds
  // otherwise.
  notice.SetActive(false);
  auto* availability = panel.AddComponent<TiltAvailability>();
  availability->tiltControl = &tilt;
  availability->unavailableNotice = &notice;
  // The stored preference is read but not overwritten here. If a player who chose tilt loses it,
  // the joystick is marked; when tilt comes back, so does the mark on tilt.
  availability->onChange = [marks](bool available) {
    MarkChoice(marks, available ? pref::control.Get() : Controller::joystickControl);
  };
  MakeButton(engine, "TapSkipControl", at, {0, -270}, {420, 140}, {primaryOrange, "OK", "Check", 60}, [start] {
    if (StartGameplay* target = start.Get()) target->TapSkipControl();
  }).GetComponent<Button>()->mainAction = true;
  built.controlScreen = &panel;
  panel.SetActive(false);
}

}  // namespace

// The references are wrapped in handles at once, as the callbacks made from them must cope with
// the components being gone. The caller wires the returned pointers into Gameplay, StartGameplay
// and the controls.
LevelHud BuildLevelHud(Engine& engine, Gameplay& gameplayComponent, StartGameplay& startComponent) {
  const Handle<Gameplay> gameplay(&gameplayComponent);
  const Handle<StartGameplay> start(&startComponent);
  LevelHud built;
  BuildJoystickCanvas(engine, built);
  GameObject& hud = MakeCanvas(engine, "levelHud", hudCanvasOrder);
  BuildGameplayHud(engine, hud.transform(), gameplay, built);
  BuildButtonTimer(engine, hud.transform(), built);

  GameObject& panels = MakeCanvas(engine, "levelPanels", panelCanvasOrder);
  Transform& at = panels.transform();
  // Made first on this canvas, so the blackout lies behind the panels that follow.
  GameObject& blackout = MakeCover(engine, "blackout", at, {0, 0, 0, 0});
  built.blackout = blackout.GetComponent<Image>();
  // Disabled as well as transparent: the swipe area shows that a clear cover can still take input,
  // and this one fills the screen.
  built.blackout->SetEnabled(false);
  BuildPausePanel(engine, at, gameplay, built);
  BuildCheckpointPanel(engine, at, built);
  BuildFinishPanel(engine, at, gameplayComponent);
  BuildMenuButtons(engine, at, gameplay, built);
  // Dereferences built.resume, which is set by BuildMenuButtons just above; the two cannot change
  // places.
  AttachFinishResume(engine, *built.resume, gameplayComponent);
  BuildCountdown(engine, at, built);
  // Placed after the pause, checkpoint, finish, menu and countdown pieces, so a fade covers them.
  // The control and start screens come later and stay visible above it.
  GameObject& fader = MakeCover(engine, "fader", at, {0, 0, 0, 0});
  built.fader = fader.GetComponent<Image>();
  built.fader->SetEnabled(false);
  BuildControlScreen(engine, at, start, built);
  // Last of the siblings, so its full-screen button lies on top of everything else on this canvas
  // while it is active.
  BuildStartScreen(engine, at, start, built);
  return built;
}

}  // namespace qv
