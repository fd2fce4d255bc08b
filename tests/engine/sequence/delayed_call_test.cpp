/*
 * Checks calls that a component schedules on itself by member function: when they fire, how they
 * repeat, and what cancels or freezes them. The component notes the frame number of each call, so
 * the tests can state due times as exact frames.
 */
#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace qv::testing {
namespace {

struct Caller : Behaviour {
  QV_COMPONENT("Caller")
 public:
  std::vector<std::uint64_t> onceFrames;
  std::vector<std::uint64_t> tickFrames;
  void Once() { onceFrames.push_back(Time::frameCount()); }
  void Tick() { tickFrames.push_back(Time::frameCount()); }
};

class DelayedCalls : public EngineTest {
 protected:
  DelayedCalls() { caller = engine->CreateObject("c").AddComponent<Caller>(); }
  Caller* caller;
};

TEST_F(DelayedCalls, DelayedCallRunsOnceAtTheFirstFrameItIsDue) {
  caller->Invoke(&Caller::Once, 0.1f);
  EXPECT_TRUE(caller->IsInvoking(&Caller::Once));
  RunFrames(20);
  // 0.1 s at 60 frames a second: frame 6.
  EXPECT_EQ(caller->onceFrames, (std::vector<std::uint64_t>{6}));
  EXPECT_FALSE(caller->IsInvoking());
}

TEST_F(DelayedCalls, DelayZeroRunsInTheNextFramesCallPhase) {
  RunFrames(1);
  caller->Invoke(&Caller::Once, 0);
  EXPECT_TRUE(caller->onceFrames.empty());
  RunFrames(1);
  EXPECT_EQ(caller->onceFrames, (std::vector<std::uint64_t>{2}));
}

TEST_F(DelayedCalls, RepeatingCallKeepsItsPeriodAndCancelsByName) {
  caller->InvokeRepeating(&Caller::Tick, 0.5f, 0.25f);
  // Not due within this test, so it is still pending when Tick is cancelled and shows that
  // cancelling one function leaves the other alone.
  caller->Invoke(&Caller::Once, 10);
  RunSeconds(1.01);
  // At 60 frames a second, 0.5 s is frame 30 and each further 0.25 s adds 15 frames. The next
  // tick, at frame 75, lies beyond the 1.01 s that were run.
  EXPECT_EQ(caller->tickFrames, (std::vector<std::uint64_t>{30, 45, 60}));
  caller->CancelInvoke(&Caller::Tick);
  EXPECT_TRUE(caller->IsInvoking(&Caller::Once));
  RunSeconds(1);
  EXPECT_EQ(caller->tickFrames.size(), 3u);
  caller->CancelInvoke();
  EXPECT_FALSE(caller->IsInvoking());
}

TEST_F(DelayedCalls, FireWhileDisabledFreezeAtTimeScaleZeroAndStopWithTheComponent) {
  caller->Invoke(&Caller::Once, 0.1f);
  caller->SetEnabled(false);
  engine->time().timeScale = 0;
  RunSeconds(1);
  EXPECT_TRUE(caller->onceFrames.empty());
  engine->time().timeScale = 1;
  // The component is still disabled here; restoring the time scale is enough for the call to fire.
  RunSeconds(0.2);
  EXPECT_EQ(caller->onceFrames.size(), 1u);
  caller->InvokeRepeating(&Caller::Tick, 0, 0.1f);
  engine->Destroy(caller->gameObject());
  RunSeconds(1);  // a call to a destroyed caller would be a use after free
  EXPECT_EQ(engine->calls().Count(), 0u);
}

}  // namespace
}  // namespace qv::testing
