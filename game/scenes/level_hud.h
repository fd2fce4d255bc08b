#pragma once
// The interface every level scene shares, built in code: the in-play HUD
// (pause button, star counter, checkpoint badge, calibrate button, joystick
// and swipe area, timed-button panel), the pause and checkpoint panels with
// their shared button row, the countdown overlay, the dimming and flash
// layers, the start screen and the control-choice screen. Objects carry the
// names the run controller and scripts look for; owned by the level scene.

namespace qv {

class Button;
class Engine;
class GameObject;
class Gameplay;
class Image;
class RectTransform;
class StartGameplay;
class Text;

struct LevelHud {
  GameObject* gameplay = nullptr;  // the in-play HUD
  GameObject* pause = nullptr;
  GameObject* checkpoint = nullptr;
  GameObject* calibrate = nullptr;
  GameObject* calibrateTimer = nullptr;
  GameObject* menuButtons = nullptr;
  GameObject* resume = nullptr;  // the shared resume button of the row
  Image* blackout = nullptr;
  Image* fader = nullptr;
  Text* starsCount = nullptr;
  GameObject* joystick = nullptr;
  GameObject* swipeArea = nullptr;
  GameObject* checkpointIcon = nullptr;
  GameObject* calibrateIcon = nullptr;
  GameObject* buttonTimer = nullptr;
  Text* buttonTimerText = nullptr;
  RectTransform* checkpointTitle = nullptr;
  RectTransform* checkpointRays = nullptr;
  RectTransform* checkpointDiskette = nullptr;
  GameObject* startScreen = nullptr;
  GameObject* controlScreen = nullptr;
  Button* controlTiltBtn = nullptr;
  Button* controlJoystickBtn = nullptr;
};

// Canvas sorting orders: the swipe area under the HUD, the panels over it.
inline constexpr int joystickCanvasOrder = 5;
inline constexpr int hudCanvasOrder = 10;
inline constexpr int panelCanvasOrder = 20;

// Builds the interface; its buttons call the operations of `gameplay` and
// `start` (and of the scene's Loading) by the names they carry.
LevelHud BuildLevelHud(Engine& engine, Gameplay& gameplay, StartGameplay& start);

}  // namespace qv
