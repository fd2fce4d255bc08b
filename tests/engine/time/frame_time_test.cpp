/*
 * Checks how a frame's length becomes scaled time and fixed physics steps. A component counts its
 * steps while the tests vary the time scale or pass in one very long frame.
 */
#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace qv::testing {
namespace {

struct StepCounter : Behaviour {
  QV_COMPONENT("StepCounter")
 public:
  int steps = 0;
  float stepDelta = 0;
  void PhysicsStep() override {
    ++steps;
    stepDelta = Time::deltaTime();
  }
};

using FrameTime = EngineTest;

TEST_F(FrameTime, OnePhysicsStepPerFixedStepOfScaledTime) {
  auto* counter = engine->CreateObject("c").AddComponent<StepCounter>();
  RunSeconds(1);
  EXPECT_EQ(counter->steps, 50);
  EXPECT_FLOAT_EQ(counter->stepDelta, 0.02f);
  engine->time().timeScale = 0.5f;
  RunSeconds(1);
  // Half speed adds 25 steps to the first 50, as 0.5 s of scaled time holds 25 steps of 0.02 s.
  EXPECT_EQ(counter->steps, 75);
  engine->time().timeScale = 0;
  RunSeconds(1);
  EXPECT_EQ(counter->steps, 75);
  EXPECT_NEAR(engine->time().realtime, 3.0, 1e-9);
  // The three seconds count as 1, 0.5 and 0 s of scaled time.
  EXPECT_NEAR(engine->time().time, 1.5, 1e-9);
}

TEST_F(FrameTime, FrameDeltaIsCappedAtAThirdOfASecond) {
  auto* counter = engine->CreateObject("c").AddComponent<StepCounter>();
  engine->Frame(2.0);
  EXPECT_FLOAT_EQ(engine->time().deltaTime, 1.0f / 3.0f);
  // The cap applies to the scaled delta; the unscaled one keeps the full 2 s.
  EXPECT_FLOAT_EQ(engine->time().unscaledDeltaTime, 2.0f);
  EXPECT_EQ(counter->steps, 16);  // 0.333 s holds 16 steps of 0.02 s
}

}  // namespace
}  // namespace qv::testing
