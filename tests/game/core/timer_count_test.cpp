/*
 * Checks that the level timer counts whole seconds of physics time and only while it is enabled.
 * Most cases put the timer on a bare engine; the last runs it in a level, where the tap starts it
 * and pausing stops it.
 */
#include <gtest/gtest.h>

#include "game/core/time_count.h"
#include "gameplay_fixture.h"
#include "support/engine_fixture.h"

namespace qv::testing {
namespace {

struct TimedCase {
  const char* name;
  double enabledSeconds;
  int seconds;
};

class TimerCounts : public EngineTest, public ::testing::WithParamInterface<TimedCase> {};

TEST_P(TimerCounts, WholeSecondsOfEnabledPhysicsTime) {
  TimeCount& timer = *engine->CreateObject("Gameplay").AddComponent<TimeCount>();
  RunSeconds(GetParam().enabledSeconds);
  EXPECT_EQ(timer.seconds, GetParam().seconds);
}

// Fractions are cut off, not rounded, and seconds run on past a minute: 75.4 gives 75, not 15.
INSTANTIATE_TEST_SUITE_P(Cases, TimerCounts,
                         ::testing::Values(TimedCase{"HalfASecond", 0.5, 0}, TimedCase{"TwoAndAHalf", 2.5, 2},
                                           TimedCase{"SeventyFivePointFour", 75.4, 75}),
                         [](const ::testing::TestParamInfo<TimedCase>& info) { return std::string(info.param.name); });

TEST_F(EngineTest, ATimerCountsNothingWhileDisabledAndThePausedTimeIsLost) {
  TimeCount& timer = *engine->CreateObject("Gameplay").AddComponent<TimeCount>();
  RunSeconds(1.5);
  timer.SetEnabled(false);
  RunSeconds(10);
  EXPECT_EQ(timer.seconds, 1);
  timer.SetEnabled(true);
  RunSeconds(0.7);
  // The half second gathered before the timer was disabled is kept: 1.5 + 0.7 = 2.2 gives 2. Had
  // it been dropped, the count would still be 1.
  EXPECT_EQ(timer.seconds, 2);
}

TEST_F(EngineTest, ASecondTimerInTheSceneDoesNotTakeOver) {
  TimeCount& first = *engine->CreateObject("first").AddComponent<TimeCount>();
  engine->CreateObject("second").AddComponent<TimeCount>();
  // The first timer created stays the shared instance.
  EXPECT_EQ(TimeCount::Instance(), &first);
}

TEST_F(LevelRunTest, TheLevelTimerStartsWithTheTapAndStopsWhilePaused) {
  Load(2);
  RunSeconds(startScreenReady);
  EXPECT_EQ(timer().secondInterval, 0);
  Do("tap TapToStart");
  RunSeconds(1.5);
  EXPECT_EQ(timer().seconds, 1);
  Do("tap Pause");
  RunSeconds(5);
  EXPECT_EQ(timer().seconds, 1);
}

}  // namespace
}  // namespace qv::testing
