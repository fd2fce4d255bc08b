/*
 * Keeps the settings widgets, the values stored in GameManager and the running scene in step.
 * Start first finds out whether it is in a level and which camera effects exist, then loads the
 * stored values and pushes them through the same handlers that the sliders use. Each handler
 * rounds, stores, lights the indicators and then tells the scene. Opening and closing split into a
 * menu and a level variant, with delayed sequences that hide objects and hand over the back key
 * once the slides are done. InLevel decides between the two throughout, so TakeScene has to run
 * before anything that asks it.
 */
#include "game/menus/settings.h"

#include <cmath>

#include "engine/render/antialiasing.h"
#include "engine/render/brightness_contrast_gamma.h"
#include "engine/render/camera.h"
#include "engine/render/mobile_bloom.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/control/camera_control.h"
#include "game/control/controller.h"
#include "game/control/joystick.h"
#include "game/core/game_manager.h"
#include "game/core/gameplay.h"
#include "game/services/analytics_events.h"
#include "game/shell/android_back.h"
#include "game/shell/audio_manager.h"
#include "game/shell/disable_menu_buttons.h"
#include "game/shell/wait_for_real_seconds.h"

namespace qv {

namespace {

const Color litValue{1, 1, 1, 1};

GameManager* Game() { return GameManager::Instance(); }

// The number of a level scene ("Level_12" gives 12), 0 for any other scene.
int LevelOfScene(std::string_view scene) {
  constexpr std::string_view prefix = "Level_";
  if (scene.substr(0, prefix.size()) != prefix) return 0;
  int number = 0;
  for (char digit : scene.substr(prefix.size())) {
    if (digit < '0' || digit > '9') return 0;
    // For "Level_12" the number goes 0, 1, then 1 * 10 + 2 = 12. A bare "Level_" leaves it at 0,
    // the same answer as for a scene that is no level.
    number = number * 10 + (digit - '0');
  }
  return number;
}

// Takes the method as a pointer so that callers can choose a sound in an expression, as Music
// does, with the missing manager handled once here.
void Audio(void (AudioManager::*operation)()) {
  if (AudioManager* audio = AudioManager::Instance()) (audio->*operation)();
}

void SetButtonShown(const Handle<Button>& button, bool shown) {
  // Switches the whole object on or off, not just the button component, so its picture goes as
  // well.
  if (button) button->gameObject().SetActive(shown);
}

}  // namespace

void Settings::DeclareFields(FieldList& fields) {
  PanelScreen::DeclareFields(fields);
  auto addIndicators = [&fields](const char* prefix, Indicators& indicators) {
    // Field names count from 1 and the array from 0: "bsValue1" to "bsValue4" fill indicators 0 to
    // 3.
    for (int step = 0; step < steps; ++step) fields.Add(prefix + std::to_string(step + 1), indicators[step]);
  };
  fields.Add("ballSpeed", ballSpeed);
  fields.Add("sBallSpeed", sBallSpeed);
  addIndicators("bsValue", bsValue);
  fields.Add("tiltSensitivity", tiltSensitivity);
  fields.Add("sTiltSensitivity", sTiltSensitivity);
  addIndicators("tsValue", tsValue);
  fields.Add("graphics", graphics);
  fields.Add("sGraphics", sGraphics);
  addIndicators("grValue", grValue);
  fields.Add("_color", _color);
  fields.Add("_bloom", _bloom);
  fields.Add("_antialiasing", _antialiasing);
  fields.Add("_disableValue", _disableValue);
  fields.Add("default_width", default_width);
  fields.Add("default_height", default_height);
  fields.Add("min_width", min_width);
  fields.Add("min_height", min_height);
  fields.Add("defaultReso", defaultReso);
  fields.Add("soundButton", soundButton);
  fields.Add("musicButton", musicButton);
  fields.Add("greenButtonLeft", greenButtonLeft);
  fields.Add("grayButtonLeft", grayButtonLeft);
  fields.Add("greenButtonRight", greenButtonRight);
  fields.Add("grayButtonRight", grayButtonRight);
  fields.Add("controlText", controlText);
  fields.Add("sound", sound);
  fields.Add("music", music);
  fields.Add("control", control);
  fields.Add("levelNum", levelNum);
  fields.Add("levelScene", levelScene);
  fields.Add("resumeBtn", resumeBtn);
  fields.Add("settingsBtn", settingsBtn);
  fields.Add("_controller", _controller);
  fields.Add("_cameraControl", _cameraControl);
  fields.Add("_joystick", _joystick);
  fields.Add("disableClick", disableClick);
}

void Settings::Start() {
  // Comes first because the handlers run by Initialize ask InLevel and use the camera effects
  // found here.
  TakeScene();
  if (const GameManager* game = Game()) {
    ballSpeed = game->BallSpeed();
    tiltSensitivity = game->TiltSensitivity();
    graphics = game->GraphicsQuality();
  }
  PanelScreen::Start();
  // Initialize calls the slider handlers itself, and each of them would play a click; the flag
  // keeps the screen silent until the setup is over.
  disableClick = true;
  Initialize();
  disableClick = false;
}

void Settings::TakeScene() {
  // Tells ChangeGraphics that the scene need not be taken again, and lets OnScreenResized start to
  // act.
  sceneTaken_ = true;
  if (const GameManager* game = Game()) levelNum = game->currentLevel;
  // A level opened directly (console, --level) has not been through the
  // level loading that sets currentLevel; its scene still says where it is.
  if (levelNum == 0) levelNum = LevelOfScene(gameObject().engine().activeScene());
  TakeScreenSizes();
  if (Camera* camera = Camera::Main()) {
    GameObject& object = camera->gameObject();
    _color = object.GetComponent<BrightnessContrastGamma>();
    _bloom = object.GetComponent<MobileBloom>();
    _antialiasing = object.GetComponent<Antialiasing>();
  }
}

// Brings every widget in line with the stored values. The sliders are set without notifying and
// their handlers called by hand, so each handler runs once here with the slider already at its
// value.
void Settings::Initialize() {
  if (Slider* slider = sBallSpeed.Get()) {
    slider->SetValueWithoutNotify(static_cast<float>(ballSpeed));
    BallSpeedValue(*slider);
  }
  if (Slider* slider = sTiltSensitivity.Get()) {
    slider->SetValueWithoutNotify(static_cast<float>(tiltSensitivity));
    TiltSensitivityValue(*slider);
  }
  if (Slider* slider = sGraphics.Get()) {
    slider->SetValueWithoutNotify(static_cast<float>(graphics));
    GraphicsValue(*slider);
  }
  // Called directly instead of through ChangeResolution, which would return early at full
  // resolution and leave the swipe and joystick without their screen size.
  ApplyResolution();
  const GameManager* game = Game();
  // Without a manager, sound, music and ghost count as on.
  sound = game ? game->Sound() : true;
  if (soundButton) soundButton->sprite = sound ? greenButtonLeft : grayButtonLeft;
  music = game ? game->Music() : true;
  if (musicButton) musicButton->sprite = music ? greenButtonRight : grayButtonRight;
  ControlInitialize();
  ghost = game ? game->Ghost() : true;
  if (ghostText) ghostText->text = ghost ? ghostOnText : ghostOffText;
}

// A control value that is neither tilt nor joystick leaves the label as it was.
void Settings::ControlInitialize() {
  if (const GameManager* game = Game()) control = game->Control();
  if (!controlText) return;
  if (control == Controller::tiltControl) controlText->text = tiltText;
  if (control == Controller::joystickControl) controlText->text = joystickText;
}

// ---- Sliders ----------------------------------------------------------------

int Settings::TakeStep(Slider& slider, Indicators& indicators) const {
  const int value = static_cast<int>(std::lround(slider.value()));
  Click();
  // Only 1 to 4 can be shown. Any other value still clicks but leaves the indicators as they are.
  if (value < 1 || value > steps) return value;
  for (int step = 0; step < steps; ++step) {
    // A slider at 2.6 rounds to 3, so indicators 0, 1 and 2 are lit and indicator 3 takes the
    // disabled colour.
    if (indicators[step]) indicators[step]->SetColor(step < value ? litValue : _disableValue);
  }
  return value;
}

void Settings::BallSpeedValue(Slider& slider) {
  ballSpeed = static_cast<int>(std::lround(slider.value()));
  // Stored before the controller is called below, because that call carries no number: the manager
  // already holds the new speed by then.
  if (GameManager* game = Game()) game->SetBallSpeed(ballSpeed);
  TakeStep(slider, bsValue);
  if (InLevel() && _controller) _controller->BallSpeed();
}

void Settings::TiltSensitivityValue(Slider& slider) {
  tiltSensitivity = static_cast<int>(std::lround(slider.value()));
  if (GameManager* game = Game()) game->SetTiltSensitivity(tiltSensitivity);
  TakeStep(slider, tsValue);
  if (InLevel() && _cameraControl) _cameraControl->TiltSensitivity();
}

void Settings::GraphicsValue(Slider& slider) {
  graphics = static_cast<int>(std::lround(slider.value()));
  if (GameManager* game = Game()) game->SetGraphicsQuality(graphics);
  TakeStep(slider, grValue);
  // The resolution waits for the close: switching it is costly and shows.
  GraphicsLevel::ApplyEffects(CameraObject(), graphics, InLevel());
}

void Settings::ChangeGraphics() {
  // This can be called before Start, when neither the camera effects nor the level number are
  // known yet.
  if (!sceneTaken_) TakeScene();
  if (const GameManager* game = Game()) graphics = game->GraphicsQuality();
  if (Slider* slider = sGraphics.Get()) {
    slider->SetValueWithoutNotify(static_cast<float>(graphics));
    GraphicsValue(*slider);
  }
  // No close follows an automatic choice, so the resolution is switched here at once.
  ChangeResolution();
}

// TakeScene gets all three effects from the main camera's object, so whichever is present leads to
// the same object. Null when there is none of them.
GameObject* Settings::CameraObject() const {
  if (_color) return &_color->gameObject();
  if (_bloom) return &_bloom->gameObject();
  if (_antialiasing) return &_antialiasing->gameObject();
  return nullptr;
}

// ---- Resolution -------------------------------------------------------------

void Settings::TakeScreenSizes() {
  if (const GameManager* game = Game()) {
    default_width = game->_screenWidth;
    default_height = game->_screenHeight;
  }
  // The reduced size is always worked out from the full one, so repeated calls do not shrink it
  // further.
  const Resolution reduced = GraphicsLevel::Reduced({default_width, default_height});
  min_width = reduced.width;
  min_height = reduced.height;
}

void Settings::OnScreenResized() {
  // Before the scene is taken there is nothing to update; TakeScene reads the sizes itself later.
  if (!sceneTaken_) return;
  // The manager hears of the change too, perhaps after this screen does.
  if (GameManager* game = GameManager::Instance()) game->TakeScreenSize();
  TakeScreenSizes();
  // Applied without asking ChangeResolution: that compares only full against reduced and would
  // miss a new size in the same mode.
  ApplyResolution();
}

void Settings::ApplyResolution() {
  const bool reduced = graphics == GraphicsLevel::lowest;
  GraphicsLevel::ApplyResolution(graphics, {default_width, default_height});
  // Remembers which mode was applied last, for ChangeResolution to compare with.
  defaultReso = !reduced;
  if (!InLevel()) return;
  // Touches keep the window's pixels whatever size the frame is drawn at, so
  // the swipe and the joystick go on measuring against the full screen.
  if (_cameraControl) {
    _cameraControl->SetScreenResolution(static_cast<float>(default_width), static_cast<float>(default_height));
  }
  if (_joystick) _joystick->SetScreenResolution(static_cast<float>(default_width));
}

void Settings::ChangeResolution() {
  const bool wantReduced = graphics == GraphicsLevel::lowest;
  // Equal sides mean the wanted mode is already in use. With the lowest level chosen while
  // defaultReso is true, true is compared with false and the switch goes ahead.
  if (wantReduced == !defaultReso) return;
  ApplyResolution();
}

// ---- Switches -----------------------------------------------------------------

void Settings::Sound() {
  sound = !sound;
  if (soundButton) soundButton->sprite = sound ? greenButtonLeft : grayButtonLeft;
  // Stored before the audio manager is called, so the manager already holds the new state when the
  // gameplay music is asked for.
  if (GameManager* game = Game()) game->SetSound(sound);
  // The ambience of a level plays in place of its music, and only with sound.
  if (InLevel() && !music) Audio(&AudioManager::GameplayMusic);
  Click();
}

void Settings::Music() {
  if (music) {
    music = false;
    if (musicButton) musicButton->sprite = grayButtonRight;
    Audio(&AudioManager::StopMusic);
  } else {
    music = true;
    if (musicButton) musicButton->sprite = greenButtonRight;
  }
  if (GameManager* game = Game()) game->SetMusic(music);
  // Runs whichever way the switch went, after the new state is stored. With music just turned off
  // in a level, this call is what brings in the ambience.
  Audio(InLevel() ? &AudioManager::GameplayMusic : &AudioManager::MenuMusic);
  Click();
}

void Settings::Control() {
  if (control == Controller::joystickControl) {
    control = Controller::tiltControl;
    if (controlText) controlText->text = tiltText;
  } else if (control == Controller::tiltControl) {
    control = Controller::joystickControl;
    if (controlText) controlText->text = joystickText;
  }
  if (GameManager* game = Game()) game->SetControl(control);
  Click();
  if (AnalyticsEvents* analytics = AnalyticsEvents::Instance()) analytics->ChangeControl();
}

void Settings::Ghost() {
  ghost = !ghost;
  if (ghostText) ghostText->text = ghost ? ghostOnText : ghostOffText;
  if (GameManager* game = Game()) game->SetGhost(ghost);
  Click();
}

void Settings::Click() const {
  if (!disableClick) Audio(&AudioManager::Click);
}

// ---- Open and close -----------------------------------------------------------

void Settings::Open() {
  // Activated before the slide starts, since DisableScreen leaves the panel inactive after a
  // close.
  if (panel) panel->SetActive(true);
  if (InLevel()) {
    OpenInLevel();
  } else {
    OpenInMenu();
  }
  // The back key is set to none while things move and gets its new meaning 0.3 s later, after the
  // slides are over.
  AndroidBack::SetState(BackState::none);
  StartSequence(HandOverBackKey(BackState::settings, true));
  StartSequence(DisableScreen(true));
  Click();
  ReportOpened();
}

// The level underneath is paused, so the slide runs unscaled; in scaled time it would stand still.
// The pause panel moves aside over the same 0.15 s.
void Settings::OpenInLevel() {
  if (_panel) TweenLocalPosition(*_panel, {0, levelShownY, 0}, levelSlideTime).SetUnscaled();
  if (Gameplay* gameplay = Gameplay::Instance()) gameplay->MovePause(pauseAside, levelSlideTime);
}

void Settings::OpenInMenu() {
  if (blackout) {
    // DisableScreen turns this image off after a close, so it has to be enabled again before its
    // alpha is faded in.
    blackout->SetEnabled(true);
    TweenAlpha(*blackout, blackoutAlpha, slideTime);
  }
  if (_panel) TweenLocalPosition(*_panel, {0, 0, 0}, slideTime);
  // The menu slides up by a screen height while the panel comes to the centre; DisableScreen then
  // switches the menu off.
  if (_mainMenu) TweenLocalPosition(*_mainMenu, {0, screenHeight, 0}, slideTime);
  if (disableMenuButtons) disableMenuButtons->DisableButtons();
}

void Settings::Close() {
  if (InLevel()) {
    CloseInLevel();
  } else {
    CloseInMenu();
  }
  // Carries out the resolution change that GraphicsValue put off. If the level was moved and put
  // back, nothing is switched.
  ChangeResolution();
  StartSequence(DisableScreen(false));
  Click();
}

void Settings::CloseInLevel() {
  if (_panel) TweenLocalPosition(*_panel, ClosedPosition(), levelSlideTime).SetUnscaled();
  if (Gameplay* gameplay = Gameplay::Instance()) gameplay->MovePause({0, 0, 0}, levelSlideTime);
  AndroidBack::SetState(BackState::none);
  StartSequence(HandOverBackKey(BackState::gameplay, true));
}

void Settings::CloseInMenu() {
  // Opening left the menu inactive, so it is activated before it slides back into view.
  if (mainMenu) mainMenu->SetActive(true);
  if (blackout) TweenAlpha(*blackout, 0, slideTime);
  if (_mainMenu) TweenLocalPosition(*_mainMenu, {0, 0, 0}, slideTime);
  if (_panel) TweenLocalPosition(*_panel, ClosedPosition(), slideTime);
  if (disableMenuButtons) disableMenuButtons->EnableButtons();
  AndroidBack::SetState(BackState::none);
  StartSequence(HandOverBackKey(BackState::openExit, false));
}

void Settings::ReportOpened() {
  if (AnalyticsEvents* analytics = AnalyticsEvents::Instance()) analytics->Settings();
}

Sequence Settings::HandOverBackKey(BackState next, bool realTime) {
  // Scaled waiting would not end while time is stopped over a paused level.
  if (realTime) {
    co_await WaitForRealSeconds(handOverDelay);
  } else {
    co_await WaitForSeconds(handOverDelay);
  }
  AndroidBack::SetState(next);
}

Sequence Settings::DisableScreen(bool open) {
  // Waits 0.25 s, which covers the menu slide and the shorter 0.15 s level slide, so nothing
  // vanishes while still moving.
  co_await WaitForRealSeconds(slideTime);
  if (InLevel()) {
    // The level's resume and settings buttons are hidden while the screen is open and come back
    // after it closes.
    SetButtonShown(resumeBtn, !open);
    SetButtonShown(settingsBtn, !open);
    if (!open && panel) panel->SetActive(false);
    co_return;
  }
  if (open) {
    if (mainMenu) mainMenu->SetActive(false);
    co_return;
  }
  if (panel) panel->SetActive(false);
  // Turned off only now, when its fade to zero has had its full time.
  if (blackout) blackout->SetEnabled(false);
}

}  // namespace qv
