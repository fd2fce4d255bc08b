#pragma once
// Console commands that act as the player's fingers and device:
//   tap PATH                    press and release at the element's centre
//   touch down|move|up FINGER X Y   (screen pixels, origin bottom-left)
//   tilt X Y Z                  accelerometer reading in units of g
//   back                        press and release the back key
//   focus on|off
//   print input                 touches, accelerometer, focus, multi-touch
// Every command but `tap` only queues input, seen in the input phase of the
// next frame, and advances no time. `tap` runs two frames: the press in the
// first, the release (and click) in the second. A tap on an element that is
// hidden, off screen, covered by another raycast target or not interactable
// is an error saying why, and nothing is pressed.

namespace qv {

class Console;

void RegisterInputCommands(Console& console);

}  // namespace qv
