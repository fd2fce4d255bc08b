/*
 * Checks a wait that counts real time instead of scaled game time. A small behaviour runs the wait
 * as a sequence and notes the frame in which it went on, which the tests compare with the number
 * of frames they ran.
 */
#include <gtest/gtest.h>

#include "game/shell/wait_for_real_seconds.h"
#include "support/engine_fixture.h"

namespace qv::testing {
namespace {

struct Waiter : Behaviour {
  QV_COMPONENT("Waiter")
 public:
  // 0 means the wait has not ended, so the tests run a frame before starting one.
  std::uint64_t doneFrame = 0;
  Sequence Wait(float seconds) {
    co_await WaitForRealSeconds(seconds);
    doneFrame = Time::frameCount();
  }
};

using RealTimeWait = EngineTest;

TEST_F(RealTimeWait, GoesOnAtTimeScaleZeroAndEndsOnTheFrameTheTimeHasPassed) {
  auto* waiter = engine->CreateObject("w").AddComponent<Waiter>();
  engine->time().timeScale = 0;
  RunFrames(1);
  waiter->StartSequence(waiter->Wait(0.5f));
  // Started at the real time of frame 1; 0.5 s later is frame 31.
  RunFrames(29);
  EXPECT_EQ(waiter->doneFrame, 0u);
  RunFrames(1);
  EXPECT_EQ(waiter->doneFrame, 31u);
}

TEST_F(RealTimeWait, NothingOrLessEndsAtTheFirstStep) {
  auto* waiter = engine->CreateObject("w").AddComponent<Waiter>();
  RunFrames(3);
  waiter->StartSequence(waiter->Wait(0));
  // No frame runs in between: the sequence gets through the wait inside StartSequence.
  EXPECT_EQ(waiter->doneFrame, 3u);
  waiter->StartSequence(waiter->Wait(-1));
  EXPECT_EQ(waiter->doneFrame, 3u);
}

}  // namespace
}  // namespace qv::testing
