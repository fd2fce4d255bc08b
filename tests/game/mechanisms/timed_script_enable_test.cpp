/*
 * Checks when a timer switches on a component of another object, counted in frames and in scaled
 * seconds. MakeTimer builds a target that starts switched off and a timer that refers to it by
 * object and type name. Two small behaviours note frame numbers, with -1 standing for not yet.
 */
#include <gtest/gtest.h>

#include "game/mechanisms/script_enable_timer.h"
#include "platform_fixture.h"

namespace qv::testing {
namespace {

// Notes the frame in which it is switched on.
class Switched : public Behaviour {
  QV_COMPONENT("Switched")
 public:
  void OnEnable() override { enabledInFrame = static_cast<int>(Time::frameCount()); }
  int enabledInFrame = -1;
};

// Notes the frame of its start, beside the timer.
class StartFrame : public Behaviour {
  QV_COMPONENT("StartFrame")
 public:
  void Start() override { frame = static_cast<int>(Time::frameCount()); }
  int frame = -1;
};

class ScriptEnableTimerTest : public MechanismTest {
 protected:
  Switched& MakeTimer(float seconds) {
    Switched* target = nullptr;
    Build([&] {
      GameObject& door = Empty("door", {0, 0, 0});
      target = door.AddComponent<Switched>();
      target->SetEnabled(false);
      GameObject& object = Empty("doorTimer", {0, 0, 0});
      start = object.AddComponent<StartFrame>();
      auto* timer = object.AddComponent<ScriptEnableTimer>();
      timer->scriptObject = &door;
      // Has to match the name in Switched's QV_COMPONENT, since the timer is given no other hint
      // as to which component of the door is meant.
      timer->scriptType = "Switched";
      timer->timer = seconds;
    });
    return *target;
  }
  StartFrame* start = nullptr;
};

TEST_F(ScriptEnableTimerTest, WithNoDelayTheTargetIsOnInTheFirstFrameAfterStart) {
  Switched& target = MakeTimer(0);
  RunFrames(1);
  // Makes sure that Start has run; otherwise frame would still be -1 and the comparison below
  // would mean nothing.
  ASSERT_GE(start->frame, 0);
  EXPECT_FALSE(target.enabled());
  RunFrames(1);
  EXPECT_TRUE(target.enabled());
  EXPECT_EQ(target.enabledInFrame, start->frame + 1);
}

TEST_F(ScriptEnableTimerTest, TheTargetComesOnWhenTheDelayIsOverAndStaysOn) {
  Switched& target = MakeTimer(2.5f);
  RunUntil(2.45);
  EXPECT_FALSE(target.enabled());
  RunUntil(2.5);
  // One more frame lets the timer act if the clock has only just reached 2.5 s.
  RunFrames(1);
  EXPECT_TRUE(target.enabled());
  RunUntil(10);
  EXPECT_TRUE(target.enabled());
}

TEST_F(ScriptEnableTimerTest, ATimeScaleOfZeroHoldsTheSwitch) {
  Switched& target = MakeTimer(1);
  RunUntil(0.5);
  engine->time().timeScale = 0;
  RunFrames(120);
  EXPECT_FALSE(target.enabled());
  // Scaled time stood at about 0.5 s during the 120 frames. It has to flow again before RunUntil,
  // which then adds the remaining half second.
  engine->time().timeScale = 1;
  RunUntil(1.05);
  EXPECT_TRUE(target.enabled());
}

}  // namespace
}  // namespace qv::testing
