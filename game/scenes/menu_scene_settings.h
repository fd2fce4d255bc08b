#pragma once
// The settings screen of the menu scene. Built in two steps like the other
// screens: the component first, so that the main page can offer its button,
// then the panel over the page. The automatic quality choice applies its
// levels through the screen.

#include "engine/core/engine.h"

namespace qv {

class AutoGraphics;
class Settings;
struct MenuPage;

// The object "SettingsScreen" with the Settings screen and its button lock.
Settings& CreateSettingsScreen(Engine& engine);
void BuildSettingsScreen(Engine& engine, Settings& settings, const MenuPage& page, AutoGraphics* autoGraphics);

}  // namespace qv
