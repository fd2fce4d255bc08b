#pragma once
// The shell's objects that the menu scene and every level scene carry: the
// "Loading" component with its loading picture and fader on a canvas above
// everything else, the "AndroidBack" back-key handler, and in the menu the
// exit box and the message box. Called by a scene builder inside its build
// batch; the scene then sets the back key's targets on `back`.

#include "engine/core/engine.h"

namespace qv {

class AndroidBack;
class DialogBox;
class Loading;

struct ShellOptions {
  // The menu scene's exit box and message box.
  bool menu = false;
};

struct ShellObjects {
  Loading* loading = nullptr;
  AndroidBack* back = nullptr;
  DialogBox* dialogBox = nullptr;  // menu only
};

// Canvas sorting orders: the fader covers every other interface.
inline constexpr int dialogCanvasOrder = 900;
inline constexpr int loadingCanvasOrder = 1000;

ShellObjects BuildShellObjects(Engine& engine, const ShellOptions& options = {});

}  // namespace qv
