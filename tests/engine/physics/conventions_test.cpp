// The physics conventions in our left-handed frame (x right, y up, z
// forward): which way torques roll a ball, how each force mode changes
// motion, drag, the angular speed limit, explosions and the kinematic switch.

#include <cmath>
#include <functional>

#include "physics_fixture.h"

namespace qv::testing {
namespace {

// A frame of this length runs exactly one physics step, which lets tests count steps by counting
// frames.
constexpr float step = TimeState::fixedDeltaTime;

// Calls an action on every physics step, as game controls do.
class EveryStep : public Behaviour {
  QV_COMPONENT("EveryStep")
 public:
  // Tests pass lambdas that capture their locals by reference, so no physics step may run once the
  // test body has returned.
  explicit EveryStep(std::function<void()> action) : action_(std::move(action)) {}
  void PhysicsStep() override { action_(); }

 private:
  std::function<void()> action_;
};

class PhysicsConventions : public PhysicsTest {
 protected:
  // A body away from everything, with nothing but what the test gives it.
  Rigidbody& FloatingBall(float radius = 0.5f, float mass = 2) {
    Rigidbody& body = Ball({0, 50, 0}, radius, "Floating");
    body.useGravity = false;
    // With the default arguments a solid ball has inertia 2/5 * 2 * 0.5 * 0.5 = 0.2, the figure
    // that the angular expectations below divide by.
    body.mass = mass;
    // Any drag would shrink the velocities in each step and spoil the exact expectations.
    body.drag = 0;
    body.angularDrag = 0;
    return body;
  }
  // Exactly one physics step.
  void Step() { engine->Frame(step); }
};

struct TorqueCase {
  Vec3 torqueAxis;
  // Unit vector, as the projection in the test requires. It equals the cross product of the torque
  // axis and up: (1, 0, 0) x (0, 1, 0) = (0, 0, 1).
  Vec3 travel;
};

class TorqueRolls : public PhysicsConventions, public ::testing::WithParamInterface<TorqueCase> {};

TEST_P(TorqueRolls, ATorqueOnABallOnAFloorRollsItTheWayTheFrameSays) {
  Floor();
  Rigidbody& ball = RestingBall();
  const Vec3 start = Position(ball);
  ball.gameObject().AddComponent<EveryStep>([&] { ball.AddTorque(GetParam().torqueAxis * 0.3f); });
  RunSeconds(1);
  const Vec3 moved = Position(ball) - start;
  EXPECT_GT(glm::dot(moved, GetParam().travel), 0.3f);
  // Taking away the part of the movement that lies along the expected direction leaves the drift,
  // sideways or vertical, which must stay tiny.
  EXPECT_LT(glm::length(moved - GetParam().travel * glm::dot(moved, GetParam().travel)), 0.02f);
}

INSTANTIATE_TEST_SUITE_P(LeftHandedFrame, TorqueRolls,
                         ::testing::Values(TorqueCase{{1, 0, 0}, {0, 0, 1}}, TorqueCase{{0, 0, -1}, {1, 0, 0}},
                                           TorqueCase{{-1, 0, 0}, {0, 0, -1}}, TorqueCase{{0, 0, 1}, {-1, 0, 0}}));

struct ModeCase {
  ForceMode mode;
  float amount;
  float linearChange;   // for a 2 kg body over one step
  float angularChange;  // for a 2 kg ball of radius 0.5 (inertia 0.2)
};

class ForceModes : public PhysicsConventions, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ForceModes, ContinuousForcesScaleWithTheStepAndImpulsesDoNot) {
  Rigidbody& body = FloatingBall();
  RunFrames(2);
  body.AddForce({GetParam().amount, 0, 0}, GetParam().mode);
  // A tenth of the amount keeps the spin under the default angular limit of 7: the impulse case
  // would otherwise reach 10 / 0.2 = 50, but so gives 5.
  body.AddTorque({0, GetParam().amount * 0.1f, 0}, GetParam().mode);
  Step();
  EXPECT_NEAR(body.velocity.x, GetParam().linearChange, 1e-4f);
  EXPECT_NEAR(body.velocity.y, 0, 1e-6f);
  EXPECT_NEAR(body.angularVelocity.y, GetParam().angularChange * 0.1f, 1e-4f);
}

// Force is scaled by the step and divided by mass or inertia, Acceleration only scaled by the
// step, Impulse only divided, and VelocityChange taken as it is.
INSTANTIATE_TEST_SUITE_P(AllModes, ForceModes,
                         ::testing::Values(ModeCase{ForceMode::Force, 10, 10 * step / 2, 10 * step / 0.2f},
                                           ModeCase{ForceMode::Acceleration, 10, 10 * step, 10 * step},
                                           ModeCase{ForceMode::Impulse, 10, 10.0f / 2, 10 / 0.2f},
                                           ModeCase{ForceMode::VelocityChange, 10, 10, 10}));

TEST_F(PhysicsConventions, ForcesAddedOverSeveralStepsAddUpWhileAnImpulseActsOnce) {
  Rigidbody& pushed = FloatingBall();
  Rigidbody& struck = Ball({10, 50, 0}, 0.5f, "Struck");
  struck.useGravity = false;
  struck.mass = 2;
  pushed.gameObject().AddComponent<EveryStep>([&] { pushed.AddForce({4, 0, 0}); });
  RunFrames(1, step);
  struck.AddForce({3, 0, 0}, ForceMode::Impulse);
  RunFrames(10, step);
  // One frame and then ten make eleven steps, each adding 4 * step / 2, so the action must already
  // count in the first step. The impulse adds 3 / 2 = 1.5 once, however many steps follow.
  EXPECT_NEAR(pushed.velocity.x, 4 * step * 11 / 2, 1e-4f);
  EXPECT_NEAR(struck.velocity.x, 1.5f, 1e-4f);
}

TEST_F(PhysicsConventions, TheAngularSpeedLimitHoldsAfterEveryStep) {
  Rigidbody& body = FloatingBall();
  std::vector<float> speeds;
  body.gameObject().AddComponent<EveryStep>([&] {
    // Sampled before this step's torque is added, so each entry is the speed that the previous
    // step left behind.
    speeds.push_back(glm::length(body.angularVelocity));
    body.AddTorque({0, 0, 40});
  });
  RunSeconds(0.5);
  body.maxAngularVelocity = 20;
  RunSeconds(0.5);
  // Guards the fixed index below. Sample 20 also has to fall in the first half second, before the
  // limit is raised.
  ASSERT_GT(speeds.size(), 40u);
  for (float s : speeds) EXPECT_LE(s, 20 + 1e-3f);
  EXPECT_NEAR(speeds[20], 7, 1e-3f);  // the default limit
  EXPECT_NEAR(speeds.back(), 20, 1e-3f);
}

class Drag : public PhysicsConventions, public ::testing::WithParamInterface<float> {};

TEST_P(Drag, EachStepDividesVelocityByOnePlusDragTimesTheStep) {
  Rigidbody& body = FloatingBall();
  body.drag = GetParam();
  // Twice the linear value, so that mixing up the two drags would show.
  body.angularDrag = GetParam() * 2;
  body.velocity = {3, 0, -1};
  body.angularVelocity = {0, 2, 0};
  const int steps = 25;
  RunFrames(steps, step);
  // Each step multiplies the velocity by 1 / (1 + drag * step), hence the power of the step count.
  // With zero drag the factor is 1 and the velocity must not change.
  const float linear = std::pow(1 / (1 + GetParam() * step), static_cast<float>(steps));
  const float angular = std::pow(1 / (1 + GetParam() * 2 * step), static_cast<float>(steps));
  EXPECT_NEAR(body.velocity.x, 3 * linear, 1e-4f);
  EXPECT_NEAR(body.velocity.z, -linear, 1e-4f);
  EXPECT_NEAR(body.angularVelocity.y, 2 * angular, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Values, Drag, ::testing::Values(0.0f, 0.5f, 2.0f, 10.0f));

struct ExplosionCase {
  float distance;
  float radius;
  // The push fades linearly, force * (1 - distance / radius) * step / mass: at distance 1 of 4
  // that is 100 * 0.75 * step, and from the radius outwards it is zero.
  float expectedSpeed;  // 1 kg, force 100, one step
};

class Explosion : public PhysicsConventions, public ::testing::WithParamInterface<ExplosionCase> {};

TEST_P(Explosion, PushesAwayFromTheCentreFadingToNothingAtTheRadius) {
  Rigidbody& body = FloatingBall(0.5f, 1);
  // Well within reach of most of the blasts, yet it must not move: the call acts only on the body
  // it is made on. The radii add up to 0.7 at a distance of 1, so the balls do not touch either.
  Rigidbody& bystander = Ball({1, 50, 0}, 0.2f, "Bystander");
  bystander.useGravity = false;
  RunFrames(2);
  const Vec3 away = glm::normalize(Vec3(1, -2, 2));
  // The centre lies on the side opposite to the expected push. Distance counts to the middle of
  // the ball, not its surface, or the first case would give more than 0.75.
  body.AddExplosionForce(100, Position(body) - away * GetParam().distance, GetParam().radius);
  Step();
  EXPECT_NEAR(glm::length(body.velocity), GetParam().expectedSpeed, 1e-4f);
  // At rest there is no direction to compare, and normalizing a zero vector would divide by zero.
  if (GetParam().expectedSpeed > 0) {
    EXPECT_NEAR(glm::dot(glm::normalize(body.velocity), away), 1, 1e-4f);
  }
  EXPECT_EQ(bystander.velocity, Vec3(0, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(Distances, Explosion,
                         ::testing::Values(ExplosionCase{1, 4, 100 * 0.75f * step},
                                           ExplosionCase{3, 4, 100 * 0.25f * step}, ExplosionCase{4, 4, 0},
                                           ExplosionCase{6, 4, 0}));

TEST_F(PhysicsConventions, SwitchingToKinematicZeroesBothVelocitiesAndStopsGravity) {
  Rigidbody& body = Ball({0, 10, 0}, 0.5f);
  body.velocity = {2, 0, 0};
  body.angularVelocity = {0, 3, 0};
  RunSeconds(0.3);
  // Makes sure the body is really falling, so that the zero velocity below proves something.
  ASSERT_LT(body.velocity.y, -1);
  body.SetKinematic(true);
  Step();
  const Vec3 held = Position(body);
  EXPECT_EQ(body.velocity, Vec3(0, 0, 0));
  EXPECT_EQ(body.angularVelocity, Vec3(0, 0, 0));
  RunSeconds(0.5);
  EXPECT_EQ(Position(body), held);
  body.SetKinematic(false);
  RunSeconds(0.3);
  // Gravity takes hold again from rest: 0.3 s of free fall is about 0.44 m, well over the 0.2
  // asked for.
  EXPECT_LT(Position(body).y, held.y - 0.2f);
}

TEST_F(PhysicsConventions, AKinematicBodyFollowsItsTransformAndPushesWhatItMeets) {
  Floor();
  Rigidbody& ball = RestingBall();
  GameObject& pusher = engine->CreateObject("Pusher");
  pusher.transform().SetPosition({-2, 0.5f, 0});
  pusher.AddComponent<BoxCollider>();
  Rigidbody& body = *pusher.AddComponent<Rigidbody>();
  body.isKinematic = true;
  RunFrames(2);
  // Moves the transform and never the body, so the body can only advance by following it.
  pusher.AddComponent<EveryStep>([&] { pusher.transform().SetPosition(pusher.transform().position() + Vec3(0.04f, 0, 0)); });
  RunSeconds(1);
  // The tolerance leaves room for the body to trail the transform by one step's 0.04.
  EXPECT_NEAR(body.position().x, pusher.transform().position().x, 0.05f);
  EXPECT_NEAR(body.position().y, 0.5f, 1e-4f);
  EXPECT_GT(Position(ball).x, 0.2f);
  // Position alone could come from the ball being shoved out of an overlap; the speed shows that
  // the contact passes motion on.
  EXPECT_GT(ball.velocity.x, 0.5f);
}

}  // namespace
}  // namespace qv::testing
