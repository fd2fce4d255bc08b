#include "game/scenes/settings_panel.h"

#include <algorithm>

#include "engine/ui/slider.h"
#include "game/control/tilt_availability.h"
#include "game/menus/settings.h"
#include "game/scenes/ui_kit.h"

namespace qv {

namespace {

using namespace ui;

// Six rows a thumb tall under the title: the sliders' hit areas touch, the
// buttons below keep a gap between them.
constexpr Vec2 windowSize{1240, 1000};
constexpr float titleY = 420;
constexpr float captionX = -300;  // centre of the left-aligned captions
constexpr Vec2 captionSize{520, 100};
constexpr float controlX = 250;  // centre of the controls' column
constexpr float sliderWidth = 560;
constexpr float sliderHeight = buttonHeight;
constexpr float indicatorSize = 64;
constexpr float rowStep = buttonHeight;
constexpr float buttonGap = 12;
constexpr float firstRowY = 300;
const Color captionColor = Color::FromHex(0xC9D6EA);
const Color trackColor = Color::FromHex(0x0F1A2B);
constexpr Color clear{0, 0, 0, 0};

// The sliders' rows, then the buttons' rows a gap apart.
float RowY(int row) {
  const float buttonRows = static_cast<float>(std::max(0, row - 2));
  return firstRowY - rowStep * static_cast<float>(row) - buttonGap * buttonRows;
}

void Caption(Engine& engine, Transform& window, int row, const char* text) {
  MakeLabel(engine, "caption", window, {captionX, RowY(row)}, captionSize, text, 44, TextAnchor::MiddleLeft,
            captionColor);
}

using SliderHandler = void (Settings::*)(Slider&);

// A slider over 1 … 4 in whole steps: a dark track with four round step
// indicators at the values' places, lit up to the value.
void BuildSlider(Engine& engine, Transform& window, int row, const char* name, const char* caption,
                 const char* indicatorPrefix, Settings& settings, Handle<Slider> Settings::*field,
                 Settings::Indicators Settings::*indicators, SliderHandler handler) {
  Caption(engine, window, row, caption);
  // The hit area is as wide as the track plus an indicator, so that the
  // outer steps are as easy to reach as the inner ones.
  GameObject& object = MakeImage(engine, name, window, {controlX, RowY(row)}, {sliderWidth, sliderHeight}, "", clear);
  auto* slider = object.AddComponent<Slider>();
  slider->SetMinValue(1);
  slider->SetMaxValue(Settings::steps);
  slider->SetWholeNumbers(true);
  MakeImage(engine, "track", object.transform(), {0, 0}, {sliderWidth, 22}, "Button", trackColor)
      .GetComponent<Image>()
      ->raycastTarget = false;
  for (int step = 0; step < Settings::steps; ++step) {
    const float x = -sliderWidth / 2 + sliderWidth * static_cast<float>(step) / (Settings::steps - 1);
    GameObject& dot = MakeImage(engine, indicatorPrefix + std::to_string(step + 1), object.transform(), {x, 0},
                                {indicatorSize, indicatorSize}, "Circle", settings._disableValue);
    // The indicators take presses too and pass them to the slider, so that a
    // tap on a step (a player's or a script's) picks it.
    (settings.*indicators)[step] = dot.GetComponent<Image>();
  }
  settings.*field = slider;
  Handle<Settings> target(&settings);
  slider->onValueChanged.AddListener([target, handler](Slider& changed) {
    if (Settings* screen = target.Get()) (screen->*handler)(changed);
  });
}

std::function<void()> Bind(Settings& settings, void (Settings::*operation)()) {
  Handle<Settings> target(&settings);
  return [target, operation] {
    if (Settings* screen = target.Get()) (screen->*operation)();
  };
}

// A blue switch whose icon the screen swaps between its on and off sprites.
Image* BuildSwitch(Engine& engine, Transform& window, const char* name, const char* iconName, float x, float y,
                   Settings& settings, void (Settings::*operation)()) {
  GameObject& button = MakeButton(engine, name, window, {x, y}, {200, buttonHeight}, {secondaryBlue, "", ""},
                                  Bind(settings, operation));
  GameObject& icon = MakeImage(engine, iconName, button.transform(), {0, 0}, {80, 80}, "");
  auto* image = icon.GetComponent<Image>();
  image->raycastTarget = false;
  return image;
}

void BuildSwitches(Engine& engine, Transform& window, Settings& settings) {
  Caption(engine, window, 3, "CONTROL");
  GameObject& control = MakeButton(engine, "Control", window, {controlX, RowY(3)}, {sliderWidth, buttonHeight},
                                   {primaryOrange, "", ""}, Bind(settings, &Settings::Control));
  GameObject& controlLabel = MakeLabel(engine, "controlText", control.transform(), {0, 0},
                                       {sliderWidth - 40, buttonHeight}, Settings::tiltText, 52);
  settings.controlText = controlLabel.GetComponent<Text>();
  // Where nothing can be tilted the joystick is the only control: no switch
  // is offered that would do nothing.
  GameObject& notice = MakeImage(engine, "tiltUnavailable", window, {controlX, RowY(3)},
                                 {sliderWidth, buttonHeight}, "Button", greyedOut);
  MakeLabel(engine, "label", notice.transform(), {0, 16}, {sliderWidth - 40, 70}, Settings::joystickText, 44);
  MakeLabel(engine, "hint", notice.transform(), {0, -34}, {sliderWidth - 40, 40}, TiltAvailability::notice, 28);
  notice.SetActive(false);
  auto* availability = window.gameObject().AddComponent<TiltAvailability>();
  availability->tiltControl = &control;
  availability->unavailableNotice = &notice;

  Caption(engine, window, 4, "SOUND AND MUSIC");
  const float y = RowY(4);
  settings.soundButton = BuildSwitch(engine, window, "Sound", "soundButton", controlX - 140, y, settings,
                                     &Settings::Sound);
  settings.musicButton = BuildSwitch(engine, window, "Music", "musicButton", controlX + 140, y, settings,
                                     &Settings::Music);
  settings.soundButton->sprite = settings.greenButtonLeft;
  settings.musicButton->sprite = settings.greenButtonRight;

  Caption(engine, window, 5, "GHOST");
  GameObject& ghost = MakeButton(engine, "Ghost", window, {controlX, RowY(5)}, {sliderWidth, buttonHeight},
                                 {secondaryBlue, "", ""}, Bind(settings, &Settings::Ghost));
  GameObject& text = MakeLabel(engine, "ghostText", ghost.transform(), {0, 0}, {sliderWidth - 40, buttonHeight},
                               Settings::ghostOnText, 52);
  settings.ghostText = text.GetComponent<Text>();
}

}  // namespace

GameObject& BuildSettingsPanel(Engine& engine, Settings& settings, Transform& parent) {
  GameObject& panel = MakeFullScreen(engine, "settings", parent);
  GameObject& window = MakePanel(engine, "window", panel.transform(), {0, 0}, windowSize);
  // The window takes the taps that miss its controls, so nothing behind acts.
  Transform& inside = window.transform();
  MakeImage(engine, "icon", inside, {-250, titleY}, {84, 84}, "Settings").GetComponent<Image>()->raycastTarget = false;
  MakeLabel(engine, "title", inside, {40, titleY}, {520, 110}, "SETTINGS", 72);
  MakeButton(engine, "Close", inside, {windowSize.x / 2 - 90, titleY}, {buttonHeight, buttonHeight},
             {secondaryBlue, "", "Close"}, Bind(settings, &Settings::Close));
  BuildSlider(engine, inside, 0, "sBallSpeed", "BALL SPEED", "bsValue", settings, &Settings::sBallSpeed,
              &Settings::bsValue, &Settings::BallSpeedValue);
  BuildSlider(engine, inside, 1, "sTiltSensitivity", "TILT SENSITIVITY", "tsValue", settings,
              &Settings::sTiltSensitivity, &Settings::tsValue, &Settings::TiltSensitivityValue);
  BuildSlider(engine, inside, 2, "sGraphics", "GRAPHICS", "grValue", settings, &Settings::sGraphics,
              &Settings::grValue, &Settings::GraphicsValue);
  BuildSwitches(engine, inside, settings);
  panel.transform().SetLocalPosition({0, Settings::hiddenY, 0});
  panel.SetActive(false);
  settings.panel = &panel;
  return panel;
}

}  // namespace qv
