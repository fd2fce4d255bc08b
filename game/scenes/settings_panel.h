#pragma once
// The settings panel, shared by the menu scene and the level frame: a navy
// window titled "SETTINGS" with the three four-step sliders (`sBallSpeed`,
// `sTiltSensitivity`, `sGraphics`, each with its lit step indicators), the
// `Control` button showing `controlText`, the `Sound` and `Music` switches
// (icons `soundButton`, `musicButton`) and a `Close` button.

#include "engine/core/engine.h"

namespace qv {

class Settings;

// The panel "settings" stretched over `parent`, built hidden, its controls
// bound to `settings` and set on its fields.
GameObject& BuildSettingsPanel(Engine& engine, Settings& settings, Transform& parent);

}  // namespace qv
