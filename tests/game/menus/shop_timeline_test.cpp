// The ball collection's choreography: the main menu leaves, the camera
// flies to the preview and back, the controls slide, and the back key is
// handed over at 1.3 s after opening and to the exit box 1 s after closing.

#include <gtest/gtest.h>

#include "game/menus/start_menu.h"
#include "shop_fixture.h"

namespace qv::testing {
namespace {

void ExpectNear(const Vec3& actual, const Vec3& expected) {
  EXPECT_NEAR(glm::distance(actual, expected), 0, 1e-3)
      << "(" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

TEST_F(ShopTest, OpeningFliesTheCameraToThePreviewAndBringsTheControlsIn) {
  EnterIdleMenu();
  Tap(Object("Balls"));
  EXPECT_TRUE(Object("ballsScreen").activeSelf());
  EXPECT_EQ(TakeEvents(), std::vector<std::string>{"Balls"});
  RunSeconds(0.55);
  EXPECT_FALSE(Object("mainMenu").activeSelf());
  RunSeconds(1.2);
  ExpectNear(Object("mainCamera").transform().position(), Balls::previewView);
  ExpectNear(balls().titleTransform->localPosition(), Balls::titleShown);
  ExpectNear(balls().nextButton->localPosition(), Balls::nextShown);
  ExpectNear(balls().backButton->localPosition(), Balls::backShown);
  ExpectNear(balls().footer->localPosition(), Balls::footerShown);
  ExpectNear(balls().statusBarTransform->localPosition(), Balls::statusBarShown);
}

TEST_F(ShopTest, TheBackKeyClosesTheScreenOnlyFromOnePointThreeSeconds) {
  EnterIdleMenu();
  Tap(Object("Balls"));
  RunSeconds(1.2);
  PressBack();
  EXPECT_EQ(State(), BackState::none);
  EXPECT_TRUE(Object("ballsScreen").activeSelf());
  RunSeconds(0.15);
  EXPECT_EQ(State(), BackState::balls);
  PressBack();
  EXPECT_EQ(State(), BackState::none);
  RunSeconds(0.9);
  EXPECT_EQ(State(), BackState::none);
  RunSeconds(0.15);
  EXPECT_EQ(State(), BackState::openExit);
  RunSeconds(1);
  ExpectNear(Object("mainCamera").transform().position(), Balls::mainMenuView);
  EXPECT_FALSE(Object("ballsScreen").activeSelf());
  ExpectNear(balls().footer->localPosition(), Balls::footerHidden);
  EXPECT_NEAR(balls().quorvel->localScale().x, StartMenu::logoRestScale.x, 1e-3);
  EXPECT_NEAR(balls().tabBar->localPosition().y, StartMenu::tabBarRest.y, 1e-3);
}

TEST_F(ShopTest, ClosingBeforeTheControlsCameInKeepsThemOutAndTheBackKeyWithTheMenu) {
  EnterIdleMenu();
  Tap(Object("Balls"));
  RunSeconds(0.3);
  // The close button is still below the screen with the footer.
  balls().Close();
  RunSeconds(2);
  EXPECT_EQ(State(), BackState::openExit);
  EXPECT_FALSE(Object("ballsScreen").activeSelf());
  ExpectNear(balls().titleTransform->localPosition(), Balls::titleHidden);
}

}  // namespace
}  // namespace qv::testing
