/*
 * Checks that frame lengths are placed on a grid of whole ticks, for nominal display rates as well
 * as for uneven measured lengths.
 */
#include "engine/time/frame_grid.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(FrameGrid, TheLengthsOfSteadyDisplaysLieOnTheGridExactly) {
  for (double rate : {30.0, 50.0, 60.0, 90.0, 120.0, 144.0, 240.0}) {
    const std::optional<std::int64_t> ticks = FrameGrid::TicksOf(1.0 / rate);
    ASSERT_TRUE(ticks.has_value()) << rate;
    EXPECT_EQ(FrameGrid::Length(*ticks), 1.0 / rate) << rate;
  }
  EXPECT_FALSE(FrameGrid::TicksOf(0.0123456).has_value());
  EXPECT_FALSE(FrameGrid::TicksOf(-1.0 / 60).has_value());
}

TEST(FrameGrid, MeasuredLengthsComeOutOnTheGridAndTheirSumKeepsToTheClock) {
  FrameGrid grid;
  double measured = 0;
  double given = 0;
  // Mixes ordinary frames with a long one and one of almost no length.
  const double jitter[] = {0.0161, 0.0173, 0.0159, 0.0702, 0.0001, 0.0168};
  for (int frame = 0; frame < 600; ++frame) {
    const double length = jitter[frame % 6];
    measured += length;
    const double next = grid.Next(length);
    ASSERT_TRUE(FrameGrid::TicksOf(next).has_value()) << next;
    given += next;
    // The running sum stays within half a tick of the clock, so rounding errors are carried over
    // and do not pile up. The tiny extra allows for floating-point addition.
    EXPECT_NEAR(given, measured, 0.5 / FrameGrid::ticksPerSecond + 1e-9);
  }
}

}  // namespace
}  // namespace qv
