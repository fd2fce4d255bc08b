// The ball collection shows the ball under the browsing position: name,
// price or "---", "SELECT" or "BUY", whether the coins reach, and a preview
// dressed like the level's ball; the arrows wrap around the list.

#include <gtest/gtest.h>

#include <algorithm>

#include "game/control/player_manager.h"
#include "shop_fixture.h"

namespace qv::testing {
namespace {

// Opens the ball screen from the idle menu, steps through it with the arrows and compares its
// texts, button and preview with BallList and with PlayerManager. Which balls are owned comes from
// the shop fixture's constructor. A balance that matters to a test is stored before the menu is
// entered.
TEST_F(ShopTest, AFreshProfileOffersTheFirstTwoBallsToSelectAndPricesTheRest) {
  SetCoins(0);
  EnterIdleMenu();
  OpenShop();
  for (int index = 0; index < BallCount(); ++index) {
    ShowBall(index);
    const BallEntry& entry = BallList()[static_cast<std::size_t>(index)];
    SCOPED_TRACE(std::string(entry.ballName));
    EXPECT_EQ(Title(), entry.ballName);
    // Owned balls stay usable with 0 coins, so the balance matters only for balls still to be
    // bought.
    if (index < pref::firstOwnedBalls) {
      EXPECT_EQ(ButtonLabel(), "SELECT");
      EXPECT_EQ(Price(), "---");
      EXPECT_TRUE(ButtonUsable());
      EXPECT_FALSE(NotEnoughCoinsShown());
    } else {
      EXPECT_EQ(ButtonLabel(), "BUY");
      EXPECT_EQ(Price(), std::to_string(entry.price));
    }
  }
}

TEST_F(ShopTest, TheArrowsWrapAroundTheEndsOfTheList) {
  EnterIdleMenu();
  OpenShop();
  TakeCues();
  // The wrap depends on starting at 0: one step back gives BallCount() - 1, and one step forward
  // from there gives 0 again.
  ASSERT_EQ(balls().selected, 0);
  Tap(Control("Back"));
  EXPECT_EQ(balls().selected, BallCount() - 1);
  EXPECT_EQ(Title(), BallList().back().ballName);
  Tap(Control("Next"));
  EXPECT_EQ(balls().selected, 0);
  EXPECT_EQ(Title(), BallList().front().ballName);
  const std::vector<std::string> cues = TakeCues();
  EXPECT_EQ(std::count(cues.begin(), cues.end(), "cue Click"), 2);
}

// A balance relative to the price. One coin short must block the button and the exact price must
// already free it, so the rule is coins >= price.
struct Affordability {
  const char* name;
  int coinsAbovePrice;
  bool usable;
};

TEST_F(ShopTest, TheBuyButtonIsUsableExactlyWhenTheCoinsReachThePrice) {
  const int index = 3;
  const int price = BallList()[index].price;
  for (const Affordability& c : {Affordability{"one short", -1, false}, Affordability{"exact", 0, true},
                                 Affordability{"more", 500, true}}) {
    SCOPED_TRACE(c.name);
    SetCoins(price + c.coinsAbovePrice);
    // SetCoins writes only the store, so each round loads the menu scene anew after changing the
    // balance.
    EnterIdleMenu();
    OpenShop();
    ShowBall(index);
    EXPECT_EQ(ButtonLabel(), "BUY");
    EXPECT_EQ(ButtonUsable(), c.usable);
    EXPECT_EQ(NotEnoughCoinsShown(), !c.usable);
    EXPECT_EQ(balls().buyImg->color(), c.usable ? balls().activeTint : balls().inactiveTint);
    // Were the two tints equal, the comparison above would pass in either state.
    EXPECT_NE(balls().activeTint, balls().inactiveTint);
  }
}

TEST_F(ShopTest, ThePreviewIsDressedLikeTheLevelBallOfTheSameIndex) {
  EnterIdleMenu();
  OpenShop();
  // Belongs to no object and serves only to dress a renderer for comparison.
  PlayerManager level;
  for (int index : {0, 1, BallCount() - 1}) {
    SCOPED_TRACE(index);
    ShowBall(index);
    MeshRenderer dressed;
    level.Dress(dressed, index);
    EXPECT_EQ(Preview().mesh, dressed.mesh);
    EXPECT_EQ(Preview().MaterialName(0), dressed.MaterialName(0));
    EXPECT_EQ(Preview().material2, dressed.material2);
    // Of the balls tried, only ball 0 carries a second material.
    EXPECT_EQ(Preview().material2.empty(), index != 0);
    const Quat expected = EulerRotation(BallList()[static_cast<std::size_t>(index)].rotationVector);
    // A quaternion and its negative are the same rotation, so the absolute dot product is
    // compared: 1 means equal.
    EXPECT_NEAR(glm::abs(glm::dot(balls().ballTransform->localRotation(), expected)), 1, 1e-5);
  }
}

TEST_F(ShopTest, ThePreviewKeepsTurningWhileTheScreenIsOpen) {
  EnterIdleMenu();
  OpenShop();
  // The parent does the turning, while the ball's own local rotation keeps the tilt from the list.
  Transform& turntable = *balls().ballTransform->parent();
  const Quat before = turntable.rotation();
  RunSeconds(1);
  // The dot product is the cosine of half the angle turned, so below 0.9999 means more than about
  // 1.6 degrees.
  EXPECT_LT(glm::abs(glm::dot(before, turntable.rotation())), 0.9999f);
}

}  // namespace
}  // namespace qv::testing
