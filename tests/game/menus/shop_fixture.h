#pragma once
// The menu scene with the ball collection reachable: a player with coins
// and the two first balls owned, and helpers to open the screen and read
// what it shows.

#include <string>

#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/ball_list.h"
#include "game/core/game_manager.h"
#include "game/menus/balls.h"
#include "menu_fixture.h"

namespace qv::testing {

class ShopTest : public MenuTest {
 protected:
  ShopTest() {
    for (int ball = 0; ball < pref::firstOwnedBalls; ++ball) store().SetInt(pref::BallOwnedKey(ball), 1);
  }

  void SetCoins(int coins) { store().SetFloat("saveCoins", static_cast<float>(coins)); }

  Balls& balls() { return Find<Balls>(); }
  GameObject& Control(const std::string& name) { return Under("ballsScreen", name); }

  // Opens the collection from the idle main menu and waits until the back
  // key belongs to it.
  void OpenShop() {
    Tap(Object("Balls"));
    RunSeconds(1.4);
  }
  // Browses forward until ball `index` is shown.
  void ShowBall(int index) {
    while (balls().selected != index) Tap(Control("Next"));
  }

  std::string Title() { return balls().titleText->text; }
  std::string Price() { return balls().priceText->text; }
  std::string ButtonLabel() { return balls().buyButtonText->text; }
  bool ButtonUsable() { return balls().buyBtn->interactable; }
  bool NotEnoughCoinsShown() { return balls().notCoins->activeSelf(); }
  MeshRenderer& Preview() { return *balls().ballRenderer; }
  int StoredCoins() { return static_cast<int>(store().GetFloat("saveCoins")); }
};

}  // namespace qv::testing
