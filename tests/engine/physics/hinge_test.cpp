// Hinge joints: a door on a vertical hinge, pushed about by impulses, held
// by its limits and pulled back by its spring.

#include "engine/physics/hinge_joint.h"
#include "physics_fixture.h"

namespace qv::testing {
namespace {

class Hinges : public PhysicsTest {
 protected:
  // A 1 m wide door hinged at its left edge about the vertical axis.
  HingeJoint& Door() {
    GameObject& door = engine->CreateObject("Door");
    door.transform().SetPosition({0, 5, 0});
    door.AddComponent<BoxCollider>()->size = {1, 2, 0.1f};
    body = door.AddComponent<Rigidbody>();
    body->angularDrag = 0;
    auto* hinge = door.AddComponent<HingeJoint>();
    hinge->anchor = {-0.5f, 0, 0};
    hinge->axis = {0, 1, 0};
    RunFrames(2);
    return *hinge;
  }
  void Push(float spin) { body->AddTorque({0, spin, 0}, ForceMode::VelocityChange); }
  Rigidbody* body = nullptr;
};

TEST_F(Hinges, TheDoorTurnsAboutItsHingeTheWayTheTorqueTurns) {
  HingeJoint& hinge = Door();
  const Vec3 pivot = body->transform().TransformPoint({-0.5f, 0, 0});
  Push(1);
  RunSeconds(0.5);
  // The spin given about the door's centre becomes a slower turn about the
  // hinge: the angular momentum is shared with the centre's swing.
  const float aboutCentre = (1 + 0.01f) / 12;
  const float aboutHinge = aboutCentre + 0.25f;
  const float rate = aboutCentre / aboutHinge * Rad2Deg;
  EXPECT_NEAR(hinge.velocity(), rate, 0.5f);
  EXPECT_NEAR(hinge.angle(), rate * 0.5f, 1);
  // The hinge line stays put while the door swings.
  EXPECT_LT(glm::length(body->transform().TransformPoint({-0.5f, 0, 0}) - pivot), 0.01f);
  EXPECT_NEAR(body->transform().position().y, 5, 0.01f);
}

struct LimitCase {
  float spin;
  float expected;  // degrees, where it stops
};

class HingeLimits : public Hinges, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(HingeLimits, LimitsStopTheDoorAtEitherEnd) {
  HingeJoint& hinge = Door();
  hinge.useLimits = true;
  hinge.minAngle = -10;
  hinge.maxAngle = 30;
  Push(GetParam().spin);
  float furthest = 0;
  for (int frame = 0; frame < 90; ++frame) {
    RunFrames(1);
    furthest = std::abs(hinge.angle()) > std::abs(furthest) ? hinge.angle() : furthest;
  }
  EXPECT_NEAR(furthest, GetParam().expected, 3);
}

INSTANTIATE_TEST_SUITE_P(BothWays, HingeLimits, ::testing::Values(LimitCase{3, 30}, LimitCase{-3, -10}));

TEST_F(Hinges, ASprungDoorPushedOpenReturnsToItsTargetAngle) {
  HingeJoint& hinge = Door();
  hinge.useSpring = true;
  hinge.spring = {5, 1, 40};
  RunSeconds(3);
  EXPECT_NEAR(hinge.angle(), 40, 1);
  Push(-16);
  float lowest = hinge.angle();
  for (int frame = 0; frame < 30; ++frame) {
    RunFrames(1);
    lowest = std::min(lowest, hinge.angle());
  }
  EXPECT_LT(lowest, 15);
  RunSeconds(3);
  EXPECT_NEAR(hinge.angle(), 40, 1);
  EXPECT_NEAR(hinge.velocity(), 0, 2);
}

TEST_F(Hinges, SwitchingTheSpringOffLetsItRestAndOnAgainWakesItBack) {
  HingeJoint& hinge = Door();
  body->drag = 2;
  body->angularDrag = 2;
  hinge.SetUseSpring(true);
  hinge.spring = {20, 3, 0};
  RunSeconds(1);
  hinge.SetUseSpring(false);
  Push(12);
  RunSeconds(4);
  const float resting = hinge.angle();
  EXPECT_GT(resting, 30);
  RunSeconds(2);
  EXPECT_NEAR(hinge.angle(), resting, 0.5f);
  hinge.SetUseSpring(true);
  RunSeconds(3);
  EXPECT_NEAR(hinge.angle(), 0, 1);
}

}  // namespace
}  // namespace qv::testing
