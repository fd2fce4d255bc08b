#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/convex_mesh_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/course_piece.h"
#include "support/engine_fixture.h"

namespace qv::testing {
namespace {

class CoursePieceTest : public EngineTest {
 protected:
  CoursePieceTest() { engine->AddSystem<PhysicsWorld>(); }
  GameObject& Piece(CoursePiece::Shape shape, Vec3 size) {
    GameObject& object = engine->CreateObject("piece");
    BatchScope batch(*engine);
    auto* piece = object.AddComponent<CoursePiece>();
    piece->shape = shape;
    piece->size = size;
    return object;
  }
  // The height of a ball `seconds` after it was dropped onto the piece at (x, z).
  float HeightAfterDrop(float x, float z, double seconds) {
    GameObject& ball = engine->CreateObject("ball");
    ball.transform().SetPosition({x, 2, z});
    ball.AddComponent<SphereCollider>()->radius = 0.15f;
    ball.AddComponent<Rigidbody>()->angularDrag = 50;
    RunSeconds(seconds);
    return ball.transform().position().y;
  }
};

TEST_F(CoursePieceTest, ABoxIsSolidWhereItIsDrawnAndItsStoneTopIsFlushWithTheCollider) {
  const Vec3 size{3, 0.3f, 10};
  GameObject& road = Piece(CoursePiece::Shape::Box, size);
  ASSERT_NE(road.GetComponent<BoxCollider>(), nullptr);
  EXPECT_EQ(road.GetComponent<BoxCollider>()->size, size);
  const Transform* top = road.transform().FindChild("top");
  ASSERT_NE(top, nullptr);
  const MeshRenderer* slab = top->gameObject().GetComponent<MeshRenderer>();
  EXPECT_NEAR(top->localPosition().y + slab->size.y / 2, size.y / 2, 1e-5f);
  EXPECT_NE(road.transform().FindChild("trimLeft"), nullptr);
  // The ball rests on the drawn stone, not sunk into it.
  EXPECT_NEAR(HeightAfterDrop(0, 0, 2), size.y / 2 + 0.15f, 0.01f);
}

TEST_F(CoursePieceTest, ABallRollingSlowlyOffARoadOntoADownRampMeetsNoLipAtTheJoin) {
  // The ramp's high end (+z) meets the road's near end at the road's height.
  Piece(CoursePiece::Shape::Ramp, {3, 1, 4});
  GameObject& road = Piece(CoursePiece::Shape::Box, {3, 1, 4});
  road.transform().SetPosition({0, 0, 4});
  GameObject& ball = engine->CreateObject("ball");
  ball.transform().SetPosition({0, 0.5f + 0.15f, 2.5f});
  ball.AddComponent<SphereCollider>()->radius = 0.15f;
  auto* body = ball.AddComponent<Rigidbody>();
  RunFrames(1);
  // Rolling, not sliding, towards the ramp at a walking pace.
  body->velocity = {0, 0, -0.3f};
  body->angularVelocity = {-0.3f / 0.15f, 0, 0};
  RunSeconds(4);
  EXPECT_LT(ball.transform().position().z, 0) << "the ball stopped at the join";
  EXPECT_LT(ball.transform().position().y, 0.5f);
}

TEST_F(CoursePieceTest, ARampRisesTowardsPlusZAndTheBallLandsOnItsSlope) {
  const Vec3 size{3, 1, 4};
  GameObject& ramp = Piece(CoursePiece::Shape::Ramp, size);
  ASSERT_NE(ramp.GetComponent<ConvexMeshCollider>(), nullptr);
  EXPECT_EQ(ramp.GetComponent<MeshRenderer>()->mesh, "ramp");
  const auto corners = CoursePiece::RampCorners(size);
  for (const Vec3& c : corners) {
    if (c.y > 0) {
      EXPECT_GT(c.z, 0);  // only the far end is high
    }
  }
  // Dropped near the high end, the ball lands on the slope: the surface there
  // stands 7/8 of the way up.
  const float surface = -size.y / 2 + size.y * (1.5f + size.z / 2) / size.z;
  EXPECT_NEAR(HeightAfterDrop(0, 1.5f, 0.65), surface + 0.15f, 0.08f);
}

}  // namespace
}  // namespace qv::testing
