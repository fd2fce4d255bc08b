/*
 * Watches a turnstile's spring being re-armed by way of the sleep state of its Bullet body. The
 * fixture builds a sprung rotor with a trigger volume around it; a test moves a ball out of the
 * volume, ExitClock notes when the exit is reported, and the rotor, put to sleep by force, must be
 * active again once rearmDelay has passed. Delays are counted from the noted exit, not from the
 * moment the ball was moved.
 */
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/hinge_joint.h"
#include "game/mechanisms/turnstile.h"
#include "platform_fixture.h"

namespace qv::testing {
namespace {

// Notes the scaled time of every exit from the turnstile's volume.
class ExitClock : public Behaviour {
  QV_COMPONENT("ExitClock")
 public:
  void OnTriggerExit(Collider&) override { exits.push_back(Time::time()); }
  std::vector<double> exits;
};

class TurnstileTest : public MechanismTest {
 protected:
  TurnstileTest() {
    Build([&] {
      GameObject& turnstile = Empty("turnstile", {0, 0, 0});
      rotor = turnstile.AddComponent<Rigidbody>();
      rotor->mass = 2;
      rotor->useGravity = false;
      auto* arms = turnstile.AddComponent<BoxCollider>();
      arms->size = {2, 0.3f, 0.1f};
      arms->center = {0, 0.5f, 0};
      auto* hinge = turnstile.AddComponent<HingeJoint>();
      hinge->axis = {0, 1, 0};
      hinge->useSpring = true;
      hinge->spring = {5, 1, 0};
      // The volume sits on a child that has no body of its own, yet its exits are reported to the
      // turnstile, where ExitClock listens.
      GameObject& passage = engine->CreateObject("passage", &turnstile.transform());
      auto* volume = passage.AddComponent<BoxCollider>();
      volume->size = {3, 1, 3};
      volume->center = {0, 0.5f, 0};
      volume->isTrigger = true;
      turnstile.AddComponent<Turnstile>();
      clock = turnstile.AddComponent<ExitClock>();
    });
  }
  GameObject& Walker(const std::string& name, const Vec3& at) {
    GameObject& ball = Ball(name, at);
    // Without gravity a ball stays at its height inside the volume until the test moves it.
    ball.GetComponent<Rigidbody>()->useGravity = false;
    return ball;
  }
  btRigidBody& RotorBody() { return *PhysicsWorld::BulletBody(*rotor); }
  // The forced variant sets the state even on a body for which setActivationState would ignore the
  // request.
  void Sleep() { RotorBody().forceActivationState(ISLAND_SLEEPING); }
  bool Awake() { return RotorBody().getActivationState() == ACTIVE_TAG; }
  // Gives up after 60 frames rather than waiting forever. The ASSERT leaves this helper but not
  // the test that called it.
  void RunUntilExits(std::size_t count) {
    for (int guard = 0; guard < 60 && clock->exits.size() < count; ++guard) RunFrames(1);
    ASSERT_EQ(clock->exits.size(), count);
  }

  Rigidbody* rotor = nullptr;
  ExitClock* clock = nullptr;
};

TEST_F(TurnstileTest, LeavingTheVolumeReArmsTheSpringATenthOfASecondLater) {
  GameObject& ball = Walker("playerBall", {1, 0.5f, 1});
  // The physics has to see the ball inside the volume first, or moving it away would count as no
  // exit.
  RunFrames(3);
  Sleep();
  ball.transform().SetPosition({10, 0.5f, 0});
  RunUntilExits(1);
  RunUntil(clock->exits[0] + Turnstile::rearmDelay - 0.02);
  EXPECT_FALSE(Awake()) << "not yet";
  RunUntil(clock->exits[0] + Turnstile::rearmDelay);
  RunFrames(1);
  EXPECT_TRUE(Awake()) << "the spring was switched off and on, waking the rotor";
}

TEST_F(TurnstileTest, EachExitReArmsTheSpringOnceAfterItsOwnDelay) {
  GameObject& first = Walker("first", {1, 0.5f, 1});
  GameObject& second = Walker("second", {-1, 0.5f, -1});
  RunFrames(3);
  first.transform().SetPosition({10, 0.5f, 0});
  RunUntilExits(1);
  // Three frames, about 0.05 s, keep the two delays apart, so that the first re-arm and its extra
  // frame are over before the second check 0.02 s ahead of time.
  RunFrames(3);
  second.transform().SetPosition({-10, 0.5f, 0});
  RunUntilExits(2);
  for (const double exit : clock->exits) {
    Sleep();
    RunUntil(exit + Turnstile::rearmDelay - 0.02);
    EXPECT_FALSE(Awake()) << "exit at " << exit << " s: not yet";
    RunUntil(exit + Turnstile::rearmDelay);
    RunFrames(1);
    EXPECT_TRUE(Awake()) << "exit at " << exit << " s: re-armed";
  }
  Sleep();
  // Long enough for a surplus re-arm to wake the rotor.
  RunFrames(30);
  EXPECT_FALSE(Awake()) << "two exits, two re-arms";
}

}  // namespace
}  // namespace qv::testing
