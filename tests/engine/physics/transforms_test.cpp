// Transforms and bodies: code moves (tweens, parenting, direct writes) reach
// the bodies at the next step, and dynamic bodies write their poses back.

#include "engine/tween/tweens.h"
#include "physics_fixture.h"

namespace qv::testing {
namespace {

class TransformsAndBodies : public PhysicsTest {
 protected:
  // A thin square platform whose top lies at y = 0; kinematic when asked.
  GameObject& Platform(bool kinematic, float friction = 0.6f) {
    GameObject& platform = engine->CreateObject("Platform");
    platform.transform().SetPosition({0, -0.1f, 0});
    auto* box = platform.AddComponent<BoxCollider>();
    box->size = {8, 0.2f, 8};
    box->material.friction = friction;
    if (kinematic) platform.AddComponent<Rigidbody>()->isKinematic = true;
    return platform;
  }
};

class RidingPlatform : public TransformsAndBodies, public ::testing::WithParamInterface<bool> {};

TEST_P(RidingPlatform, ABallMadeAChildOfATweenedPlatformTravelsWithItAndStillRolls) {
  GameObject& platform = Platform(GetParam());
  Rigidbody& ball = RestingBall();
  ball.transform().SetParent(&platform.transform());
  RunFrames(3);
  ball.velocity = {0, 0, 0.6f};
  ball.angularVelocity = {0.6f / 0.25f, 0, 0};  // rolling, not sliding
  const float startZ = Position(ball).z;
  TweenLocalPosition(platform.transform(), {5, -0.1f, 0}, 2);
  float worstOffset = 0;
  for (int frame = 0; frame < 120; ++frame) {
    RunFrames(1);
    worstOffset = std::max(worstOffset, std::abs(Position(ball).x - platform.transform().position().x));
  }
  EXPECT_NEAR(platform.transform().position().x, 5, 1e-4f);
  // Rides along without sliding across the platform...
  EXPECT_LT(worstOffset, 0.05f);
  EXPECT_NEAR(Position(ball).y, 0.25f, 0.02f);
  // ...and keeps rolling across it at its own pace.
  EXPECT_NEAR(Position(ball).z - startZ, 1.2f, 0.1f);
  EXPECT_NEAR(ball.velocity.z, 0.6f, 0.05f);
  EXPECT_NEAR(ball.velocity.x, 0, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(KinematicOrStatic, RidingPlatform, ::testing::Bool());

TEST_F(TransformsAndBodies, ADetachedBallKeepsItsOwnMotion) {
  GameObject& platform = Platform(true);
  Rigidbody& ball = RestingBall();
  ball.transform().SetParent(&platform.transform());
  ball.velocity = {0, 0, 0.5f};
  TweenLocalPosition(platform.transform(), {2, -0.1f, 0}, 1);
  RunSeconds(1.2);
  const Vec3 before = ball.velocity;
  const Vec3 at = Position(ball);
  ball.transform().SetParent(nullptr);
  RunFrames(6);
  EXPECT_EQ(ball.transform().parent(), nullptr);
  EXPECT_NEAR(ball.velocity.z, before.z, 0.03f);
  EXPECT_NEAR(ball.velocity.x, 0, 0.03f);
  EXPECT_NEAR(Position(ball).z - at.z, before.z * 0.1f, 0.03f);
  EXPECT_NEAR(Position(ball).x, at.x, 0.02f);
}

struct FrictionCase {
  float friction;
  float least, most;  // how far the ball is carried, metres
};

class DraggedByFriction : public TransformsAndBodies, public ::testing::WithParamInterface<FrictionCase> {};

TEST_P(DraggedByFriction, AStaticColliderMovedByATweenDragsARestingBall) {
  GameObject& platform = Platform(false, GetParam().friction);
  Rigidbody& ball = RestingBall();
  ball.GetComponent<SphereCollider>()->material.friction = GetParam().friction;
  ball.GetComponent<SphereCollider>()->Refresh();
  TweenLocalPosition(platform.transform(), {3, -0.1f, 0}, 1.5f);
  RunSeconds(1.5);
  EXPECT_GE(Position(ball).x, GetParam().least);
  EXPECT_LE(Position(ball).x, GetParam().most);
  EXPECT_NEAR(Position(ball).y, 0.25f, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Frictions, DraggedByFriction,
                         ::testing::Values(FrictionCase{0.6f, 0.5f, 3.0f}, FrictionCase{0, -0.01f, 0.01f}));

TEST_F(TransformsAndBodies, ABodyTeleportedByATransformWriteKeepsItsVelocity) {
  Rigidbody& ball = Ball({0, 50, 0});
  ball.useGravity = false;
  ball.drag = 0;
  ball.velocity = {2, 0, 1};
  RunFrames(5);
  ball.transform().SetPosition({-10, 20, 5});
  engine->Frame(TimeState::fixedDeltaTime);
  EXPECT_NEAR(Position(ball).x, -10 + 2 * TimeState::fixedDeltaTime, 1e-4f);
  EXPECT_NEAR(Position(ball).y, 20, 1e-4f);
  EXPECT_NEAR(Position(ball).z, 5 + TimeState::fixedDeltaTime, 1e-4f);
  EXPECT_NEAR(ball.velocity.x, 2, 1e-4f);
  EXPECT_NEAR(ball.velocity.z, 1, 1e-4f);
}

TEST_F(TransformsAndBodies, CollidersOnChildObjectsJoinTheBodyAbove) {
  Floor();
  GameObject& body = engine->CreateObject("Body");
  body.transform().SetPosition({0, 3, 0});
  auto* rigidbody = body.AddComponent<Rigidbody>();
  GameObject& foot = engine->CreateObject("Foot", &body.transform());
  foot.transform().SetLocalPosition({0, -1, 0});
  foot.AddComponent<BoxCollider>()->size = {1, 0.5f, 1};
  RunSeconds(2);
  // The body rests on its child's box: 1 above its bottom face's centre.
  EXPECT_NEAR(body.transform().position().y, 1.25f, 0.02f);
  EXPECT_NEAR(foot.transform().position().y, 0.25f, 0.02f);
  EXPECT_EQ(foot.GetComponent<BoxCollider>()->attachedRigidbody(), rigidbody);
}

struct ScaleCase {
  Vec3 scale;
  float restingHeight;  // of a unit sphere collider's object
};

class ScaledShapes : public TransformsAndBodies, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ScaledShapes, TheObjectsScaleSizesItsColliderButNotItsMass) {
  Floor();
  Rigidbody& ball = Ball({0, 3, 0}, 0.5f);
  ball.transform().SetLocalScale(GetParam().scale);
  RunSeconds(2);
  EXPECT_NEAR(Position(ball).y, GetParam().restingHeight, 0.02f);
  // A 1 kg ball whatever its size: floor friction takes a little of the push
  // into spin, a mass grown with the scale would take most of it.
  ball.AddForce({1, 0, 0}, ForceMode::Impulse);
  engine->Frame(TimeState::fixedDeltaTime);
  EXPECT_NEAR(ball.velocity.x, 0.88f, 0.03f);
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaledShapes,
                         ::testing::Values(ScaleCase{{1, 1, 1}, 0.5f}, ScaleCase{{2, 2, 2}, 1.0f},
                                           ScaleCase{{1, 3, 1}, 1.5f}));

}  // namespace
}  // namespace qv::testing
