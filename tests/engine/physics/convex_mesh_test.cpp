#include <gtest/gtest.h>

#include "engine/physics/convex_mesh_collider.h"
#include "physics_fixture.h"

namespace qv::testing {
namespace {

class ConvexMeshes : public PhysicsTest {
 protected:
  GameObject& Piece(const std::string& name, const std::vector<Vec3>& points, const Vec3& at,
                    const Vec3& scale = {1, 1, 1}) {
    GameObject& piece = engine->CreateObject(name);
    piece.transform().SetPosition(at);
    piece.transform().SetLocalScale(scale);
    piece.AddComponent<ConvexMeshCollider>()->vertices = points;
    return piece;
  }

  // Where a ray straight down onto (x, z) meets the course, or nothing.
  float TopAt(float x, float z = 0) {
    RaycastHit hit;
    if (!world.Raycast({x, 20, z}, {0, -1, 0}, 40, hit)) return -100;
    return hit.point.y;
  }
};

const std::vector<Vec3> cube{{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f},
                             {0.5f, 0.5f, -0.5f},   {-0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, 0.5f},
                             {-0.5f, 0.5f, 0.5f},   {0.5f, 0.5f, 0.5f}};
const std::vector<Vec3> wedge{{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f},
                              {-0.5f, 1, -0.5f}, {-0.5f, 1, 0.5f}};

// The same pieces come back in many places, scaled or not, and again when a
// level is opened anew: each stands at its own size and shape, its surface
// where it is drawn.
TEST_F(ConvexMeshes, PiecesOfTheSamePointsStandAtTheirOwnScaleAndOthersAtTheirOwnShape) {
  // Within the collision margin, which rounds the edges and leans on slopes.
  constexpr float close = 0.02f;
  for (int build = 0; build < 2; ++build) {
    std::vector<GameObject*> pieces{&Piece("cube", cube, {0, 0, 0}), &Piece("tall", cube, {5, 0, 0}, {1, 3, 1}),
                                    &Piece("again", cube, {10, 0, 0}), &Piece("wedge", wedge, {15, 0, 0}),
                                    &Piece("wide", wedge, {20, 0, 0}, {4, 1, 1})};
    RunFrames(2);
    EXPECT_NEAR(TopAt(0), 0.5f, close);
    EXPECT_NEAR(TopAt(5), 1.5f, close);
    EXPECT_NEAR(TopAt(10), 0.5f, close);
    // The wedge slopes from 1 m high on its left side to nothing on its right.
    EXPECT_NEAR(TopAt(14.75f), 0.75f, close);
    EXPECT_NEAR(TopAt(15.25f), 0.25f, close);
    EXPECT_NEAR(TopAt(19), 0.75f, close);
    EXPECT_NEAR(TopAt(21), 0.25f, close);
    for (GameObject* piece : pieces) engine->Destroy(*piece);
    RunFrames(1);
    EXPECT_EQ(TopAt(0), -100) << "build " << build;
  }
}

}  // namespace
}  // namespace qv::testing
