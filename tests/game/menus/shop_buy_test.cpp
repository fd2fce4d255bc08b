// Buying and selecting in the ball collection: what is stored, what the
// coin counter shows, which events go out, and that the level's ball is
// the ball chosen here.

#include <gtest/gtest.h>

#include <algorithm>

#include "game/control/player_manager.h"
#include "game/shell/status_bar.h"
#include "shop_fixture.h"

namespace qv::testing {
namespace {

// Presses the Buy button on owned and unowned balls and follows the result into the store, the
// game manager, the status bar and the event list. Events are emptied just before a tap whose
// events are checked, so that only its own remain. The last test carries the stored choice on into
// a level scene.
bool Contains(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

TEST_F(ShopTest, BuyingWithTheExactBalanceOwnsAndSelectsTheBallAndCloses) {
  const int index = 4;
  // The exact price is the smallest balance that buys, and it must leave 0 everywhere.
  SetCoins(BallList()[index].price);
  EnterIdleMenu();
  OpenShop();
  ShowBall(index);
  TakeEvents();
  Tap(Control("Buy"));
  EXPECT_EQ(StoredCoins(), 0);
  EXPECT_EQ(GameManager::Instance()->Coins(), 0);
  EXPECT_EQ(store().GetInt(pref::BallOwnedKey(index)), 1);
  EXPECT_EQ(store().GetInt("saveSelectBall"), index);
  EXPECT_EQ(Find<StatusBar>().countCoins->text, "0");
  EXPECT_EQ(Find<StatusBar>().menuCountCoins->text, "0");
  EXPECT_TRUE(Contains(TakeEvents(), "PurchaseBall_" + std::to_string(index)));
  // The purchase closes the screen by itself: no back state at first, and the main menu owns the
  // key again after the wait.
  EXPECT_EQ(State(), BackState::none);
  RunSeconds(1.1);
  EXPECT_EQ(State(), BackState::openExit);
  EXPECT_FALSE(Object("ballsScreen").activeSelf());
  EXPECT_TRUE(Object("mainMenu").activeSelf());
}

TEST_F(ShopTest, SelectingAnOwnedBallCostsNothingAndSendsNoPurchase) {
  SetCoins(300);
  EnterIdleMenu();
  OpenShop();
  ShowBall(1);
  TakeEvents();
  Tap(Control("Buy"));
  EXPECT_EQ(store().GetInt("saveSelectBall"), 1);
  EXPECT_EQ(StoredCoins(), 300);
  // A search with rfind at position 0 matches only at the start of the text, so a purchase of any
  // ball is caught, whatever its index.
  for (const std::string& event : TakeEvents())
    EXPECT_EQ(event.rfind("PurchaseBall", 0), std::string::npos) << event;
}

TEST_F(ShopTest, BrowsingWithoutChoosingKeepsTheSelectionForTheNextOpening) {
  store().SetInt("saveSelectBall", 1);
  EnterIdleMenu();
  OpenShop();
  ShowBall(5);
  Tap(Control("Close"));
  EXPECT_EQ(store().GetInt("saveSelectBall"), 1);
  // Closing drops the browsed position 5 at once and returns to the stored ball 1.
  EXPECT_EQ(balls().selected, 1);
  RunSeconds(1.5);
  OpenShop();
  EXPECT_EQ(Title(), BallList()[1].ballName);
}

TEST_F(ShopTest, TheBallBoughtHereIsTheBallOfTheNextLevel) {
  const int index = 2;
  SetCoins(1000);
  EnterIdleMenu();
  OpenShop();
  ShowBall(index);
  // Copied before the level loads, because the preview belongs to the menu scene.
  const std::string previewSkin = Preview().MaterialName(0);
  Tap(Control("Buy"));
  ASSERT_TRUE(engine->LoadSceneNow("Level_1")) << engine->lastSceneError();
  // The fixture's level scenes hold only managers and shell objects, so the ball is made here. The
  // frame that follows lets PlayerManager start and dress it from the stored choice.
  GameObject& ball = engine->CreateObject("Ball");
  auto* renderer = ball.AddComponent<MeshRenderer>("ball", "ball:Basketball");
  auto* player = ball.AddComponent<PlayerManager>();
  RunFrames(1);
  EXPECT_EQ(player->selectedBall, index);
  EXPECT_EQ(renderer->MaterialName(0), previewSkin);
  EXPECT_TRUE(renderer->material2.empty());
}

}  // namespace
}  // namespace qv::testing
