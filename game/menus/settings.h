#pragma once
// The settings screen: ball speed, tilt sensitivity and graphics level on
// four-step sliders, the sound and music switches and the control mode.
// Every change is stored at once through GameManager and applied at once,
// except the drawing resolution of the graphics level, applied on close.
// The same component serves the menu scene (panel convention, opened from
// the main menu) and every level scene (over the paused level, in real
// time); which one is taken from GameManager's currentLevel. Owned by its
// scene.

#include <array>
#include <string>

#include "game/shell/graphics_level.h"
#include "game/shell/panel_screen.h"

namespace qv {

class Antialiasing;
class BrightnessContrastGamma;
class Button;
class CameraControl;
class Controller;
class Joystick;
class MobileBloom;
class Slider;
class Text;

class Settings : public PanelScreen {
  QV_COMPONENT("Settings")

 public:
  static constexpr int steps = 4;
  static constexpr float levelSlideTime = 0.15f;
  static constexpr float hiddenY = -960;
  static constexpr float levelShownY = -20;
  // The pause panel moves up out of the way while the panel is over it.
  static constexpr Vec3 pauseAside{0, 720, 0};
  static constexpr const char* tiltText = "TILT";
  static constexpr const char* joystickText = "JOYSTICK";
  static constexpr const char* ghostOnText = "ON";
  static constexpr const char* ghostOffText = "OFF";

  using Indicators = std::array<Handle<Image>, steps>;

  void Open() override;
  void Close() override;

  // Value-changed handlers of the three sliders.
  void BallSpeedValue(Slider& slider);
  void TiltSensitivityValue(Slider& slider);
  void GraphicsValue(Slider& slider);
  // The automatic quality choice: applies GameManager's graphics level.
  void ChangeGraphics();
  void Sound();
  void Music();
  void Control();
  // The ghost of the best run on or off (shown or hidden at once in a level).
  void Ghost();

  void Initialize();
  void ControlInitialize();
  void ChangeResolution();

  void DeclareFields(FieldList& fields) override;
  void Start() override;
  // Full resolution follows the window, and the level's swipe and joystick
  // measure against its new size.
  void OnScreenResized() override;

  int ballSpeed = 0;
  Handle<Slider> sBallSpeed;
  Indicators bsValue;
  int tiltSensitivity = 0;
  Handle<Slider> sTiltSensitivity;
  Indicators tsValue;
  int graphics = 0;
  Handle<Slider> sGraphics;
  Indicators grValue;
  Handle<BrightnessContrastGamma> _color;
  Handle<MobileBloom> _bloom;
  Handle<Antialiasing> _antialiasing;
  Color _disableValue = Color::FromHex(0x44587A);
  int default_width = 0;
  int default_height = 0;
  int min_width = 0;
  int min_height = 0;
  bool defaultReso = true;
  Handle<Image> soundButton;
  Handle<Image> musicButton;
  std::string greenButtonLeft = "SoundOn";
  std::string grayButtonLeft = "SoundOff";
  std::string greenButtonRight = "MusicOn";
  std::string grayButtonRight = "MusicOff";
  Handle<Text> controlText;
  bool sound = true;
  bool music = true;
  int control = 0;
  Handle<Text> ghostText;
  bool ghost = true;
  int levelNum = 0;
  // Set by the level scene that carries the screen over its pause panel: a
  // course opened from a file is a level without a number.
  bool levelScene = false;
  Handle<Button> resumeBtn;
  Handle<Button> settingsBtn;
  Handle<Controller> _controller;
  Handle<CameraControl> _cameraControl;
  Handle<Joystick> _joystick;
  bool disableClick = false;

 protected:
  std::string_view PanelName() const override { return "settings"; }
  BackState OwnBackState() const override { return BackState::settings; }
  void ReportOpened() override;
  Vec3 ClosedPosition() const override { return {0, hiddenY, 0}; }

 private:
  bool InLevel() const { return levelScene || levelNum != 0; }
  // The place, the screen sizes and the camera's effects: taken on start,
  // and earlier when the automatic quality choice calls before the start.
  void TakeScene();
  void TakeScreenSizes();
  // Rounds the slider, lights its indicators and plays the click.
  int TakeStep(Slider& slider, Indicators& indicators) const;
  GameObject* CameraObject() const;
  void ApplyResolution();
  void OpenInLevel();
  void OpenInMenu();
  void CloseInLevel();
  void CloseInMenu();
  void Click() const;
  // Hands the back key to `next` 0.3 s later: in real time over a paused
  // level and on opening, in scaled time back to the idle menu.
  Sequence HandOverBackKey(BackState next, bool realTime);
  // Hides what the slides uncovered, 0.25 s of real time later.
  Sequence DisableScreen(bool open);

  bool sceneTaken_ = false;
};

}  // namespace qv
