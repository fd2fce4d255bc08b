// Scene changes: the black fade and loading picture before a load, the
// white fade of a restart, both in real time; the entry fades of the next
// scene; who decides the next scene; the click and the listener fade.

#include <gtest/gtest.h>

#include "engine/services/analytics_client.h"
#include "engine/time/time.h"
#include "loading_scenes.h"

namespace qv::testing {
namespace {

// Drives Loading through whole scene changes and samples the fader, the loading picture and the
// active scene at frame boundaries. LoadLevel, LoadMenu and Restart record their choice at once,
// then run a fade in real time and open the scene at its end, after 1.3 s for a load and 0.5 s for
// a restart. StartScene and RestartScene are the entry fades of the scene that follows. Many tests
// stop one frame short of a boundary and then run one more, so a change that shifts a step by a
// frame shows up. A load replaces the Loading object, so loading() looks it up anew on each call.
TEST_F(ShellTest, LoadLevelOpensTheLevelOnePointThreeSecondsLaterWithItsNumberAsCurrentLevel) {
  Open("Menu");
  loading().LoadLevel(7);
  EXPECT_EQ(game->currentLevel, 7);
  EXPECT_EQ(loading().sceneName, "Level_7");
  RunFrames(Frames(1.3) - 1);
  EXPECT_EQ(engine->activeScene(), "Menu");
  RunFrames(1);
  EXPECT_EQ(engine->activeScene(), "Level_7");
  EXPECT_EQ(game->currentLevel, 7);
}

// The fade out is exact; each later step starts within the frame on which
// its wait ends, so the samples sit a frame before those boundaries.
TEST_F(ShellTest, LoadingGoesBlackThenRevealsTheLoadingPictureEvenWhilePaused) {
  Open("Level_3");
  Time::SetTimeScale(0);
  loading().LoadMenu();
  EXPECT_TRUE(fader().enabled());
  EXPECT_EQ(fader().color(), Color(0, 0, 0, 0));
  // 9 of the 18 frames of the fade: out-quad gives 1 - 0.5 * 0.5 = 0.75.
  RunFor(0.15);
  EXPECT_NEAR(fader().color().a, 0.75f, 0.001f) << "out-quad half-way";
  RunFrames(Frames(0.15) - 1);
  EXPECT_GT(fader().color().a, 0.99f);
  EXPECT_FALSE(LoadingScreenShown());
  RunFrames(1);
  EXPECT_TRUE(LoadingScreenShown()) << "shown under the black layer at 0.3 s";
  RunFor(0.15);
  // Half-way through the reveal the same curve runs down from 1, so alpha should be near 0.25; the
  // wide bounds allow for the step starting within a frame.
  EXPECT_GT(fader().color().a, 0.1f);
  EXPECT_LT(fader().color().a, 0.4f);
  RunFor(0.15);
  EXPECT_NEAR(fader().color().a, 0, 0.001f);
  EXPECT_EQ(fader().color().r, 0) << "a black fade";
  // 36 frames have run so far. These 41 make 77, one short of the 78 that 1.3 s takes.
  RunFrames(Frames(0.7) - 1);
  EXPECT_EQ(engine->activeScene(), "Level_3");
  RunFrames(1);
  EXPECT_EQ(engine->activeScene(), "Menu");
}

TEST_F(ShellTest, LeavingForTheMenuClearsRestartLevelAndTheBackState) {
  Open("Level_3");
  game->restartLevel = true;
  back().state = BackState::gameplay;
  Time::SetTimeScale(0);
  loading().LoadMenu();
  // Both values are cleared by the call itself, not by the load 1.3 s later.
  EXPECT_FALSE(game->restartLevel);
  EXPECT_EQ(back().state, BackState::none);
  RunFor(1.3);
  EXPECT_EQ(engine->activeScene(), "Menu");
}

TEST_F(ShellTest, TwoLoadsInARowBothOpenTheSceneOfTheLaterCall) {
  Open("Menu");
  loading().LoadLevel(3);
  RunFrames(10);
  loading().LoadLevel(7);
  // 10 + 68 frames make 78, the end of the first sequence only. It opens what sceneName holds by
  // then, already Level_7; the second sequence would end 10 frames later.
  RunFor(1.3 - 10.0 / 60);
  EXPECT_EQ(engine->activeScene(), "Level_7");
}

TEST_F(ShellTest, ALoadRefusedBecauseAnotherWasAskedForFirstInTheFrameIsNoFailureToReport) {
  Open("Menu");
  loading().LoadLevel(7);
  RunFrames(Frames(1.3) - 1);
  // Someone else (a script, another sequence) asks first in the frame in
  // which the loading sequence opens its level.
  ASSERT_TRUE(engine->LoadScene("Level_3"));
  RunFrames(1);
  EXPECT_EQ(engine->activeScene(), "Level_3");
  EXPECT_EQ(Loading::TakeLoadFailure(), "");
  // Runs on to show that the refused load is not tried again later.
  RunFor(1);
  EXPECT_EQ(engine->activeScene(), "Level_3");
}

TEST_F(ShellTest, RestartAtTimeScaleZeroReloadsTheLevelBehindAWhiteFadeHalfASecondLater) {
  Open("Level_7");
  // The scene has the same name before and after a restart, so only the serial number proves that
  // it was reloaded.
  const int serial = engine->sceneSerial();
  Time::SetTimeScale(0);
  loading().Restart();
  EXPECT_TRUE(game->restartLevel);
  RunFor(0.25);
  EXPECT_NEAR(fader().color().a, 0.75f, 0.02f);
  EXPECT_EQ(fader().color().r, 1);
  RunFrames(Frames(0.25) - 1);
  EXPECT_EQ(engine->sceneSerial(), serial);
  RunFrames(1);
  EXPECT_EQ(engine->activeScene(), "Level_7");
  EXPECT_GT(engine->sceneSerial(), serial);
  EXPECT_FALSE(loading().disableClick) << "the reloaded scene brings a fresh Loading";
}

TEST_F(ShellTest, RestartedLevelFadesInFromOpaqueWhiteOverOneSecond) {
  Open("Level_7");
  loading().RestartScene();
  EXPECT_EQ(fader().color(), Color(1, 1, 1, 1));
  RunFor(0.5);
  // Half-way down the out-quad curve: 1 - 0.75 = 0.25.
  EXPECT_NEAR(fader().color().a, 0.25f, 0.02f);
  EXPECT_TRUE(fader().enabled());
  RunFor(0.5);
  EXPECT_NEAR(fader().color().a, 0, 0.001f);
  EXPECT_FALSE(fader().enabled());
}

TEST_F(ShellTest, StartingSceneHoldsTheLoadingPictureDipsToBlackAndFadesInWithinOnePointOneSeconds) {
  Open("Menu");
  loading().StartScene();
  EXPECT_TRUE(LoadingScreenShown());
  EXPECT_TRUE(fader().enabled());
  // The runs of 29, 18, 1, 17 and 1 frames add up to 66, or 1.1 s: a hold to 0.5 s, black by 0.8
  // s, where the picture is hidden, and then the fade in.
  RunFrames(Frames(0.5) - 1);
  EXPECT_NEAR(fader().color().a, 0, 0.001f) << "held for 0.5 s";
  RunFrames(Frames(0.3));
  EXPECT_NEAR(fader().color().a, 1, 0.001f);
  EXPECT_TRUE(LoadingScreenShown());
  RunFrames(1);
  EXPECT_FALSE(LoadingScreenShown()) << "hidden under black at 0.8 s";
  RunFrames(Frames(0.3) - 1);
  EXPECT_TRUE(fader().enabled());
  RunFrames(1);
  EXPECT_NEAR(fader().color().a, 0, 0.001f);
  EXPECT_FALSE(fader().enabled());
}

TEST_F(ShellTest, StartingSceneWaitsInScaledTime) {
  Open("Menu");
  Time::SetTimeScale(0);
  loading().StartScene();
  // Longer than the whole 1.1 s entry, yet nothing moves. The time scale must be above 0 for
  // StartScene to finish, unlike the fades that leave a scene.
  RunFor(2);
  EXPECT_TRUE(LoadingScreenShown());
  EXPECT_TRUE(fader().enabled());
}

struct ClickCase {
  bool disableClick;
  bool click;
};

class RestartClick : public ShellTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(RestartClick, AFallRestartIsSilentAndAButtonRestartClicks) {
  Open("Level_3");
  back().state = BackState::pause;
  loading().disableClick = GetParam().disableClick;
  loading().Restart();
  // No frame has run since Restart, so the click, the state change and the event all happen within
  // the call.
  const auto cues = Cues();
  EXPECT_EQ(HeardCue(cues, "Click"), GetParam().click);
  EXPECT_EQ(back().state, BackState::none);
  const auto events = AnalyticsClient::For(*engine).TakeRecent();
  EXPECT_EQ(events, std::vector<std::string>{"RestartLevel"});
}

INSTANTIATE_TEST_SUITE_P(Cases, RestartClick,
                         ::testing::Values(ClickCase{false, true}, ClickCase{true, false}));

// All four combinations share one expectation: the fade of the listener does not depend on either
// switch.
struct SwitchCase {
  bool sound;
  bool music;
};

class ListenerFade : public ShellTest, public ::testing::WithParamInterface<SwitchCase> {};

// The load happens at 1.3 s; the fade goes on to silence at 2 s.
TEST_P(ListenerFade, EveryLoadFadesTheListenerToSilenceOverTwoRealSeconds) {
  game->SetSound(GetParam().sound);
  game->SetMusic(GetParam().music);
  Open("Menu");
  Time::SetTimeScale(0);
  loading().LoadLevel(3);
  RunFor(1);
  // Half of the two seconds on the out-quad curve leaves 0.25 of the volume.
  EXPECT_NEAR(ListenerVolume(), 0.25f, 0.02f);
  RunFor(1);
  EXPECT_EQ(engine->activeScene(), "Level_3");
  EXPECT_NEAR(ListenerVolume(), 0, 0.001f);
}

INSTANTIATE_TEST_SUITE_P(Cases, ListenerFade,
                         ::testing::Values(SwitchCase{true, true}, SwitchCase{false, false},
                                           SwitchCase{true, false}, SwitchCase{false, true}));

TEST_F(ShellTest, AFadeUpStartedByTheNextSceneWinsOverTheRestOfTheLoadFade) {
  Open("Menu");
  loading().LoadLevel(3);
  RunFor(1.3);
  ASSERT_EQ(engine->activeScene(), "Level_3");
  manager->FadeListenerVolume(1, 0.5f, false);
  // The load fade had 0.7 s left at this point. After a full second it would have reached 0 if it
  // were still writing the volume, so a 1 shows that the newer fade replaced it.
  RunFor(1);
  EXPECT_NEAR(ListenerVolume(), 1, 0.001f);
}

TEST_F(ShellTest, ASecondLoadingInTheSameSceneRemovesItself) {
  Open("Menu");
  Loading* first = Loading::Instance();
  GameObject& copy = engine->CreateObject("copy");
  copy.AddComponent<Loading>();
  EXPECT_EQ(Loading::Instance(), first);
  EXPECT_EQ(engine->Find("copy"), nullptr);
}

}  // namespace
}  // namespace qv::testing
