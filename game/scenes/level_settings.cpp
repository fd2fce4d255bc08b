/*
 * Puts the settings screen over a paused level and ties it to what it changes. The shared panel is
 * built on the pause panel's canvas, then the Resume and Settings buttons are looked up by name
 * and the ball's controller, the camera control and the joystick are handed over. The HUD must be
 * complete before this runs, since its pause panel gives both the canvas and the buttons.
 */
#include "game/scenes/level_settings.h"

#include "engine/ui/button.h"
#include "game/control/camera_control.h"
#include "game/control/controller.h"
#include "game/control/joystick.h"
#include "game/menus/settings.h"
#include "game/scenes/graphics_objects.h"
#include "game/scenes/level_frame.h"
#include "game/scenes/level_hud.h"
#include "game/scenes/settings_panel.h"
#include "game/scenes/ui_kit.h"
#include "game/shell/android_back.h"

namespace qv {

namespace {

Button* PauseButton(const LevelHud& hud, std::string_view name) {
  // Gives null when the panel, the child or its Button component is absent.
  Transform* child = hud.pause ? hud.pause->transform().FindChild(name) : nullptr;
  return child ? child->gameObject().GetComponent<Button>() : nullptr;
}

// The pause panel carries a settings button that waits for this screen.
void OfferSettingsButton(Button& button, Settings& settings) {
  button.interactable = true;
  if (auto* image = button.GetComponent<Image>()) image->SetColor(ui::secondaryBlue);
  // The listener keeps a handle, not a bare pointer, and asks it again at each press; with no
  // screen behind it the press does nothing.
  Handle<Settings> target(&settings);
  button.onClick.AddListener([target] {
    if (Settings* screen = target.Get()) screen->Open();
  });
}

}  // namespace

Settings& BuildLevelSettings(Engine& engine, const LevelFrame& frame, const LevelHud& hud) {
  auto* settings = engine.CreateObject("SettingsScreen").AddComponent<Settings>();
  settings->levelScene = true;
  // Over the pause panel, on the same canvas.
  Transform* canvas = hud.pause ? hud.pause->transform().parent() : nullptr;
  QV_ASSERT(canvas, "the pause panel is built before the settings screen");
  BuildSettingsPanel(engine, *settings, *canvas);
  settings->resumeBtn = PauseButton(hud, "Resume");
  settings->settingsBtn = PauseButton(hud, "Settings");
  if (Button* button = settings->settingsBtn.Get()) OfferSettingsButton(*button, *settings);
  settings->_controller = frame.ball->GetComponent<Controller>();
  settings->_cameraControl = frame.camera->GetComponent<CameraControl>();
  if (hud.joystick) settings->_joystick = hud.joystick->GetComponent<Joystick>();
  // The effects may already be there; adding them twice changes nothing.
  AddCameraEffects(*frame.camera, true);
  if (auto* back = engine.FindObjectOfType<AndroidBack>()) back->settingsScript = settings;
  return *settings;
}

}  // namespace qv
