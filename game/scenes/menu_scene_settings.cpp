/*
 * Connects the settings screen to the menu page and to the automatic quality choice.
 * `CreateSettingsScreen` must come first, as the second step uses its button lock unchecked.
 */
#include "game/scenes/menu_scene_settings.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/menus/settings.h"
#include "game/scenes/menu_scene_parts.h"
#include "game/scenes/settings_panel.h"
#include "game/shell/auto_graphics.h"
#include "game/shell/disable_menu_buttons.h"

namespace qv {

Settings& CreateSettingsScreen(Engine& engine) {
  GameObject& control = engine.CreateObject("SettingsScreen");
  control.AddComponent<DisableMenuButtons>();
  return *control.AddComponent<Settings>();
}

void BuildSettingsScreen(Engine& engine, Settings& settings, const MenuPage& page, AutoGraphics* autoGraphics) {
  auto* lock = settings.GetComponent<DisableMenuButtons>();
  lock->play = page.play;
  lock->balls = page.balls;
  lock->settings = page.settings;
  lock->statistic = page.statistic;
  lock->info = page.info;
  BuildSettingsPanel(engine, settings, page.canvas->transform());
  settings.mainMenu = page.mainMenu;
  settings.blackout = page.blackout;
  // Automatic quality is optional: the panel and the page links are complete by this point.
  if (!autoGraphics) return;
  // Levels chosen automatically play no click.
  Handle<Settings> target(&settings);
  autoGraphics->changeGraphics = [target] {
    Settings* screen = target.Get();
    if (!screen) return;
    // Raised around this one call only, so that changes the player makes afterwards still click.
    // The early return above comes before the flag is touched.
    screen->disableClick = true;
    screen->ChangeGraphics();
    screen->disableClick = false;
  };
}

}  // namespace qv
