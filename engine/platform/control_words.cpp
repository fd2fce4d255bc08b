/*
 * Builds the hint texts for touch and keyboard play, filled by position in ControlWords' field
 * order.
 */
#include "engine/platform/control_words.h"

namespace qv {

ControlWords TouchControlWords() { return {"turn the phone", "drag on the screen", "TAP TO START", ""}; }

ControlWords KeyboardControlWords() {
  return {"arrow keys or WASD", "drag with the mouse", "PRESS ENTER",
          "arrow keys or WASD steer, hold Shift to lean further"};
}

}  // namespace qv
