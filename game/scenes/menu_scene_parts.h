#pragma once
// The pieces the menu scene builder shares between its files: the objects
// of the main menu page that the level selection and the other screens
// slide against and lock.

#include "engine/core/engine.h"

namespace qv {

class Button;
class Image;
class Levels;

struct MenuPage {
  GameObject* canvas = nullptr;
  GameObject* mainMenu = nullptr;
  Image* blackout = nullptr;
  Button* play = nullptr;
  Button* balls = nullptr;
  Button* settings = nullptr;
  Button* statistic = nullptr;
  Button* info = nullptr;
};

// The level selection over `page`, with its "Levels" component.
Levels& BuildLevelSelection(Engine& engine, const MenuPage& page);

}  // namespace qv
