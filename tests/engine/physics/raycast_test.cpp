/*
 * Casts rays straight down through a ball, a trigger box and a floor, and checks which collider is
 * reported and where.
 */
#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace qv::testing {
namespace {

using Raycasts = PhysicsTest;

TEST_F(Raycasts, HitsTheNearestSolidColliderAndSkipsTriggersAndTheIgnoredBody) {
  GameObject& floor = Floor();
  Rigidbody& ball = Ball({0, 2, 0});
  GameObject& mist = engine->CreateObject("Mist");
  mist.transform().SetPosition({0, 1, 0});
  auto* trigger = mist.AddComponent<BoxCollider>();
  trigger->size = {4, 0.5f, 4};
  trigger->isTrigger = true;
  // Gravity moves the ball meanwhile, so the rays start from its current position.
  RunFrames(2);
  RaycastHit hit;
  const Vec3 above = Position(ball) + Vec3{0, 1, 0};
  ASSERT_TRUE(world.Raycast(above, {0, -1, 0}, 20, hit));
  EXPECT_EQ(&hit.collider->gameObject(), &ball.gameObject());
  ASSERT_TRUE(world.Raycast(Position(ball), {0, -1, 0}, 20, hit, &ball));
  EXPECT_EQ(&hit.collider->gameObject(), &floor);
  EXPECT_NEAR(hit.point.y, 0, 1e-4f);
  EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
  EXPECT_NEAR(hit.distance, Position(ball).y, 1e-3f);
  // The ray stops 0.3 short of the floor, with only the trigger and the ignored ball on its way.
  EXPECT_FALSE(world.Raycast(Position(ball), {0, -1, 0}, Position(ball).y - 0.3f, hit, &ball));
  // Starts level with the floor's underside and points away from it.
  EXPECT_FALSE(world.Raycast({0, -1, 0}, {0, -1, 0}, 50, hit));
}

}  // namespace
}  // namespace qv::testing
