/*
 * Follows a level from loading to the first live moment of the run. An intro plays first; then
 * either the control choice or the start screen opens, and the tap on the start screen enables the
 * timer, the fall check and the chosen controls. A restart takes a shorter way in and skips the
 * choice. The waits add up from the load, so changing one moves the later checks of that test.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_listener.h"
#include "engine/ui/button.h"
#include "gameplay_fixture.h"

namespace qv::testing {
namespace {

TEST_F(LevelRunTest, AFreshLevelOpensTheStartScreenAfterTheIntroAndTheTapMakesTheRunLive) {
  Load(2);
  RunSeconds(2.2);
  EXPECT_FALSE(Shown("startScreen"));
  // A button on a screen that is not open yet must refuse the press, or a run could start during
  // the intro.
  EXPECT_TRUE(Refused("tap TapToStart"));
  RunSeconds(1.1);
  ASSERT_TRUE(Shown("startScreen"));
  EXPECT_FALSE(gameplay().playGame);
  EXPECT_FALSE(timer().enabled());

  Do("tap TapToStart");

  EXPECT_TRUE(gameplay().playGame);
  EXPECT_TRUE(timer().enabled());
  EXPECT_FALSE(Shown("startScreen"));
  EXPECT_TRUE(Shown("gameplay"));
  EXPECT_EQ(backState(), BackState::pause);
  EXPECT_TRUE(gameplay().IsInvoking());
}

}  // namespace
}  // namespace qv::testing

namespace qv::testing {
namespace {

struct ChoiceCase {
  const char* name;
  int level;
  bool confirmedBefore;
  bool offered;
};

class ControlChoice : public LevelRunTest, public ::testing::WithParamInterface<ChoiceCase> {};

// Level one offers the choice even when it was confirmed before; level two offers it only until
// then. The start screen must stay closed while the choice is open, so exactly one of the two is
// shown.
TEST_P(ControlChoice, IsOfferedOnLevelOneAndElsewhereUntilConfirmed) {
  game().SetControlSelect(GetParam().confirmedBefore);
  Load(GetParam().level);
  RunSeconds(3);
  EXPECT_EQ(Shown("controlScreen"), GetParam().offered);
  EXPECT_EQ(Shown("startScreen"), !GetParam().offered);
}

INSTANTIATE_TEST_SUITE_P(Cases, ControlChoice,
                         ::testing::Values(ChoiceCase{"LevelOneConfirmed", 1, true, true},
                                           ChoiceCase{"LevelOneFirstTime", 1, false, true},
                                           ChoiceCase{"LaterLevelConfirmed", 2, true, false},
                                           ChoiceCase{"LaterLevelFirstTime", 2, false, true}),
                         [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

TEST_F(LevelRunTest, TheChoiceButtonsIgnorePressesForTheirFirstMomentsAndSaveTheChoiceAtOnce) {
  Load(1);
  RunSeconds(2.1);
  ASSERT_TRUE(Shown("controlScreen"));
  EXPECT_TRUE(Refused("tap controlJoystickBtn"));
  EXPECT_EQ(game().Control(), 0);
  // The press at 2.1 s was refused; by 2.75 s the buttons take presses.
  RunSeconds(0.65);
  Do("tap controlJoystickBtn");
  // Control 1 is the joystick and 0 is tilt. The value reaches the preference with the press
  // itself, before the choice is confirmed.
  EXPECT_EQ(game().Control(), 1);
  EXPECT_EQ(pref::control.Get(), 1);
  EXPECT_FALSE(Shown("startScreen"));

  Do("tap TapSkipControl");
  EXPECT_TRUE(game().ControlSelect());
  RunSeconds(0.65);
  EXPECT_FALSE(Shown("controlScreen"));
  EXPECT_TRUE(Shown("startScreen"));
  RunSeconds(1);
  Do("tap TapToStart");
  EXPECT_TRUE(Shown("joystick"));
  EXPECT_FALSE(Shown("calibrateIcon"));
  EXPECT_TRUE(game().MultiTouch());
  // The controller and the camera each hold their own copy of the setting, so both have to follow
  // the choice.
  EXPECT_EQ(gameplay()._controller->control, 1);
  EXPECT_EQ(gameplay()._cameraControl->control, 1);
}

TEST_F(LevelRunTest, ConfirmingWithoutChoosingKeepsTiltAndTheTapTakesThePhonesAttitudeAsLevel) {
  Load(1);
  RunSeconds(3);
  Do("tap TapSkipControl");
  RunSeconds(1.7);
  // The accelerometer stays off until the tap, so the tilt of the phone has no effect while the
  // start screen is open.
  EXPECT_FALSE(gameplay()._accelerometer->enabled());
  Do("tap TapToStart");
  EXPECT_EQ(game().Control(), 0);
  EXPECT_TRUE(gameplay()._accelerometer->enabled());
  EXPECT_TRUE(Shown("calibrateIcon"));
  EXPECT_FALSE(Shown("joystick"));
  EXPECT_FALSE(game().MultiTouch());
}

TEST_F(LevelRunTest, ASecondPressOfTheConfirmButtonWhileTheChoiceClosesOpensNothingMore) {
  Load(1);
  RunSeconds(3);
  Do("tap TapSkipControl");
  // Half shrunk, the confirm button still takes a press.
  RunSeconds(0.25);
  Do("tap TapSkipControl");
  // The first close has opened the start screen; the player starts at once.
  RunSeconds(0.45);
  ASSERT_TRUE(Shown("startScreen"));
  Do("tap TapToStart");
  ASSERT_TRUE(gameplay().playGame);
  // Long enough for a second closing sequence to finish. If the second press had begun one, it
  // would open the start screen over the live run here.
  RunSeconds(2);
  EXPECT_FALSE(Shown("startScreen"));
  EXPECT_TRUE(Shown("gameplay"));
}

TEST_F(LevelRunTest, ARestartOpensWithTheShortEntryAndNeverOffersTheChoice) {
  game().SetControlSelect(false);
  game().restartLevel = true;
  Load(1);
  Cues();
  // The short entry opens the screen between 1.45 s and 1.55 s, where a fresh level takes until
  // 2.25 s.
  RunSeconds(1.45);
  EXPECT_FALSE(Shown("startScreen"));
  RunSeconds(0.1);
  EXPECT_TRUE(Shown("startScreen"));
  RunSeconds(2);
  EXPECT_FALSE(Shown("controlScreen"));
  // With music on the music carries on from before the reload.
  EXPECT_FALSE(Contains(Cues(), "music GameplayMusic"));
  EXPECT_TRUE(gameplay()._cameraControl->enabled());
}

}  // namespace
}  // namespace qv::testing

namespace qv::testing {
namespace {

TEST_F(LevelRunTest, TheIntroStartsTheMusicFromSilenceThenFadesItInAndZoomsTheCamera) {
  Cues();
  Load(2);
  RunSeconds(0.3);
  EXPECT_TRUE(Contains(Cues(), "music GameplayMusic"));
  // The music has begun but the listener is still silent; the fade brings it to full volume by
  // 1.55 s.
  EXPECT_EQ(AudioListener::volume(), 0);
  EXPECT_FALSE(gameplay()._cameraControl->enabled());
  RunSeconds(0.2);
  EXPECT_TRUE(gameplay()._cameraControl->enabled());
  EXPECT_TRUE(gameplay()._controller->enabled());
  EXPECT_FALSE(gameplay()._accelerometer->enabled());
  RunSeconds(1.05);
  EXPECT_NEAR(AudioListener::volume(), 1, 1e-4f);
  // The start screen springs open from flat at 2.25 s.
  RunSeconds(0.6);
  EXPECT_FALSE(Shown("startScreen"));
  RunSeconds(0.15);
  EXPECT_TRUE(Shown("startScreen"));
  // At 2.3 s the screen has been opening for only 0.05 s, so its height must still be short of
  // full.
  EXPECT_LT(Object("startScreen").transform().localScale().y, 0.9f);
}

}  // namespace
}  // namespace qv::testing
