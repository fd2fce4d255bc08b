#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/convex_mesh_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_gen.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/course_piece.h"
#include "support/engine_fixture.h"

namespace qv::testing {
namespace {

class CoursePieceTest : public EngineTest {
 protected:
  CoursePieceTest() { engine->AddSystem<PhysicsWorld>(); }
  GameObject& Piece(CoursePiece::Shape shape, Vec3 size, float radius = 0) {
    GameObject& object = engine->CreateObject("piece");
    BatchScope batch(*engine);
    auto* piece = object.AddComponent<CoursePiece>();
    piece->shape = shape;
    piece->size = size;
    piece->radius = radius;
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

// Where a ball dropped onto a quarter turn of radius 6 comes to rest: on the
// road wherever the drawn road is, through the void just beyond its edges.
struct CurveDrop {
  const char* name;
  float radius;  // signed: positive turns right
  float along;   // metres down the centre line
  float across;  // metres to the right of it
  bool onRoad;
};

void PrintTo(const CurveDrop& drop, std::ostream* out) { *out << drop.name; }

class CurveDrops : public CoursePieceTest, public ::testing::WithParamInterface<CurveDrop> {};

TEST_P(CurveDrops, ACurveIsSolidExactlyWhereItIsDrawn) {
  const CurveDrop& drop = GetParam();
  const Vec3 size{3, 0.3f, 6 * Pi / 2};
  GameObject& curve = Piece(CoursePiece::Shape::Curve, size, drop.radius);
  ASSERT_NE(curve.transform().FindChild("top"), nullptr);
  EXPECT_EQ(curve.transform().FindChild("top")->gameObject().GetComponent<MeshRenderer>()->mesh, "curve");
  const Vec3 at = CurvePoint(drop.radius, drop.along, drop.across, 0);
  const float height = HeightAfterDrop(at.x, at.z, 1.5);
  if (drop.onRoad) {
    EXPECT_NEAR(height, size.y / 2 + 0.15f, 0.01f);
  } else {
    EXPECT_LT(height, -1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CurveDrops,
    ::testing::Values(CurveDrop{"RightTurnStart", 6, 0.3f, 0, true}, CurveDrop{"RightTurnMiddle", 6, 4.7f, 0, true},
                      CurveDrop{"RightTurnEnd", 6, 9.1f, 0, true},
                      CurveDrop{"RightTurnNearTheOuterEdge", 6, 4.7f, -1.3f, true},
                      CurveDrop{"RightTurnNearTheInnerEdge", 6, 4.7f, 1.3f, true},
                      CurveDrop{"RightTurnBeyondTheOuterEdge", 6, 4.7f, -1.8f, false},
                      CurveDrop{"RightTurnBeyondTheInnerEdge", 6, 4.7f, 1.8f, false},
                      CurveDrop{"RightTurnPastItsEnd", 6, 9.9f, 0, false},
                      CurveDrop{"LeftTurnMiddle", -6, 4.7f, 0, true},
                      CurveDrop{"LeftTurnBeyondTheOuterEdge", -6, 4.7f, 1.8f, false}),
    [](const ::testing::TestParamInfo<CurveDrop>& info) { return std::string(info.param.name); });

TEST_F(CoursePieceTest, ACurveTighterThanHalfItsWidthIsRefusedByItsRadius) {
  GameObject& object = engine->CreateObject("piece");
  auto* piece = object.AddComponent<CoursePiece>();
  piece->shape = CoursePiece::Shape::Curve;
  piece->size = {3, 0.3f, 4};
  std::string field, reason;
  piece->radius = -1.5f;
  EXPECT_FALSE(piece->Validate(field, reason));
  EXPECT_EQ(field, "radius");
  EXPECT_NE(reason.find("half its width"), std::string::npos) << reason;
  piece->radius = 1.6f;
  EXPECT_TRUE(piece->Validate(field, reason));
}

}  // namespace
}  // namespace qv::testing
