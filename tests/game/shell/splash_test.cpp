// The splash intro on the real splash scene: the ball's roll, the logo's
// growth, the fade, the sign-in at 5.3 s and the menu at 5.55 s whatever
// the sign-in does.

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/services/games_client.h"
#include "game/scenes/splash_scene.h"
#include "game/services/gs_social_manager.h"
#include "game/shell/splash_screen.h"
#include "loading_scenes.h"

namespace qv::testing {
namespace {

class SplashTest : public ShellTest {
 protected:
  SplashTest() {
    scenes->Add(splashSceneName, BuildSplashScene);
    // Drops what was logged before the test, so that SignInLines() counts only the splash's own
    // lines.
    Log::TakeRecent();
  }

  // Starts the splash; the intro starts with the scene's first frame.
  void StartSplash() {
    ASSERT_TRUE(engine->LoadSceneNow(splashSceneName)) << engine->lastSceneError();
    RunFrames(1);
    splash = engine->FindObjectOfType<SplashScreen>();
    ASSERT_NE(splash, nullptr);
  }

  // Taking the lines also removes them from the log, so each call counts the sign-ins since the
  // call before.
  int SignInLines() {
    int count = 0;
    for (const std::string& line : Log::TakeRecent()) count += line == "Games Services Authenticate";
    return count;
  }

  SplashScreen* splash = nullptr;
};

class SplashSignIn : public SplashTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SplashSignIn, OpensTheMenuFivePointFiveFiveSecondsAfterItsStartWhateverTheSignInDoes) {
  // Set before the splash starts, so the sign-in at 5.3 s meets the outcome under test.
  GamesClient::For(*engine).signInAllowed = GetParam();
  StartSplash();
  // The intro started in the frame just run, so 5.3 s is that many frames on.
  RunFrames(Frames(5.3) - 1);
  EXPECT_EQ(SignInLines(), 0);
  RunFrames(1);
  EXPECT_EQ(SignInLines(), 1);
  EXPECT_TRUE(GS_SocialManager::Instance().Authenticating);
  // 5.3 s and 0.25 s make the 5.55 s at which the menu opens; one frame earlier the splash must
  // still be the active scene.
  RunFrames(Frames(0.25) - 1);
  EXPECT_EQ(engine->activeScene(), splashSceneName);
  RunFrames(1);
  EXPECT_EQ(engine->activeScene(), "Menu");
  // The sign-in is still under way when it is first checked, so its outcome is read only after
  // another second, by then in the menu.
  RunFor(1);
  EXPECT_EQ(GS_SocialManager::Instance().Authenticated(), GetParam());
  EXPECT_EQ(SignInLines(), 0) << "one sign-in per run";
}

INSTANTIATE_TEST_SUITE_P(SignInSucceedsOrFails, SplashSignIn, ::testing::Bool());

TEST_F(SplashTest, TheBallRollsLinearlyToItsEndInThreeSecondsAndTheLogoGrowsFromOnePointThree) {
  StartSplash();
  Transform& ball = *splash->basketBall;
  Transform& logo = *splash->logo;
  const float startX = ball.localPosition().x;
  EXPECT_FLOAT_EQ(logo.localScale().x, 0.9f);
  // StartSplash() has already run the first frame, hence one less here. Halfway through the 3 s
  // the ball should be halfway to 3800, give or take the distance of one frame.
  RunFrames(Frames(1.5) - 1);
  const float oneFrame = (3800 - startX) / Frames(3);
  EXPECT_NEAR(ball.localPosition().x, startX + (3800 - startX) * 0.5f, oneFrame) << "linear";
  RunFrames(Frames(1.5));
  EXPECT_NEAR(ball.localPosition().x, 3800, 0.01f);
  EXPECT_NEAR(ball.localPosition().y, 8, 0.01f);
  EXPECT_FLOAT_EQ(logo.localScale().x, 1);
}

TEST_F(SplashTest, TheLogoStaysSmallUntilOnePointThreeSeconds) {
  StartSplash();
  // With the frame from StartSplash() this stops one frame short of 1.3 s, the last moment at
  // which the logo must still be at 0.9.
  RunFrames(Frames(1.3) - 2);
  EXPECT_FLOAT_EQ(splash->logo->localScale().x, 0.9f);
  RunFrames(Frames(0.5));
  // The growth eases out: 1 - (1 - t)² is 0.75 at t = 0.5, which puts the scale near 0.975. Linear
  // growth would give 0.95.
  EXPECT_NEAR(splash->logo->localScale().y, 0.9f + 0.1f * 0.75f, 0.005f);
}

TEST_F(SplashTest, TheScreenFadesOutFromFourPointThreeToFivePointThree) {
  StartSplash();
  Image& fader = *splash->fader;
  RunFrames(Frames(4.3) - 1);
  EXPECT_NEAR(fader.color().a, 0, 0.001f);
  RunFrames(Frames(0.5));
  // Halfway through its one second the fade has reached 0.75, not 0.5, as it eases out like the
  // logo.
  EXPECT_NEAR(fader.color().a, 0.75f, 0.02f);
  RunFrames(Frames(0.5));
  EXPECT_NEAR(fader.color().a, 1, 0.001f);
}

TEST_F(SplashTest, TheSplashBuildsTheManagersThatOutliveIt) {
  StartSplash();
  RunFor(5.6);
  ASSERT_EQ(engine->activeScene(), "Menu");
  EXPECT_NE(GameManager::Instance(), nullptr);
  EXPECT_NE(AudioManager::Instance(), nullptr);
  // The ball went with the splash scene, while the two managers created there are still present.
  EXPECT_EQ(engine->Find("basketBall"), nullptr);
}

}  // namespace
}  // namespace qv::testing
