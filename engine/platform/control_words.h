#pragma once
// The words that tell the player how the controls are worked where the game
// runs: a phone's by default, the keyboard's when the host says it runs on a
// desktop or in a browser. Read through Platform::controlWords().

#include <string>

namespace qv {

struct ControlWords {
  std::string tiltHint;      // under the tilt choice
  std::string joystickHint;  // under the joystick choice
  std::string startPrompt;   // the start screen's call to start
  std::string steeringHint;  // under the start prompt; empty where tilting needs no words
};

ControlWords TouchControlWords();
ControlWords KeyboardControlWords();

}  // namespace qv
