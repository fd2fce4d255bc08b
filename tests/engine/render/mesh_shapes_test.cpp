// What particular shapes promise beyond being sound meshes: ball skins map
// equirectangularly, the throw reaches the net, the backdrop rings close.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/mesh_gen.h"
#include "mesh_checks.h"

namespace qv {
namespace {

struct SphereCase {
  float radius;
  int rings;
  int segments;
};

TEST(MeshSphereUv, IsEquirectangularWithoutTrianglesAcrossTheSeam) {
  for (const SphereCase test : {SphereCase{1, 16, 32}, SphereCase{0.5f, 7, 11}, SphereCase{2, 24, 48}}) {
    for (const MeshData& mesh :
         {Sphere(test.radius, test.rings, test.segments), Ball(test.radius, test.rings, test.segments)}) {
      for (const Vertex& vertex : mesh.vertices) {
        const Vec3 p = vertex.position / test.radius;
        ASSERT_GE(vertex.uv.x, 0);
        ASSERT_LE(vertex.uv.x, 1);
        // v from the top pole (0) down to the bottom pole (1).
        ASSERT_NEAR(vertex.uv.y, std::acos(std::clamp(p.y, -1.0f, 1.0f)) / Pi, 1e-4f);
        const float around = std::hypot(p.x, p.z);
        if (around < 1e-4f) continue;  // at a pole u only places the corner
        // u turns from +x towards +z.
        ASSERT_NEAR(p.x / around, std::cos(2 * Pi * vertex.uv.x), 1e-4f);
        ASSERT_NEAR(p.z / around, std::sin(2 * Pi * vertex.uv.x), 1e-4f);
      }
      for (std::size_t t = 0; t < mesh.TriangleCount(); ++t) {
        float low = 1, high = 0;
        for (int k = 0; k < 3; ++k) {
          low = std::min(low, mesh.vertices[mesh.indices[t * 3 + k]].uv.x);
          high = std::max(high, mesh.vertices[mesh.indices[t * 3 + k]].uv.x);
        }
        ASSERT_LE(high - low, 1.0f / test.segments + 1e-5f)
            << "triangle " << t << " stretches across the seam";
      }
    }
  }
}

// A ball following the throw must not pass through any part of the basket.
TEST(MeshBasket, ThrowPointsRunThroughTheHoopIntoTheNetClearOfTheMesh) {
  BasketShape wide;
  wide.hoopRadius = 0.6f;
  wide.netBottomRadius = 0.4f;
  wide.netDepth = 0.8f;
  for (const BasketShape& shape : {BasketShape{}, wide}) {
    const BasketPoints points = BasketThrowPoints(shape);
    const MeshData mesh = Basket(shape);
    EXPECT_GT(points.aboveHoop.y, shape.hoopTube);
    EXPECT_LT(points.insideNet.y, -shape.hoopTube);
    EXPECT_GT(points.insideNet.y, -shape.netDepth);
    const float ballRadius = 0.25f;
    const Vec3 path[] = {points.aboveHoop, points.hoopCentre, points.insideNet};
    for (const Vertex& vertex : mesh.vertices) {
      for (int leg = 0; leg < 2; ++leg) {
        const Vec3 along = path[leg + 1] - path[leg];
        const float t =
            std::clamp(glm::dot(vertex.position - path[leg], along) / glm::dot(along, along), 0.0f, 1.0f);
        ASSERT_GT(glm::distance(vertex.position, path[leg] + along * t), ballRadius);
      }
    }
    // The backboard stands behind the hoop, where the ball arrives from -z.
    EXPECT_GT(mesh.bounds.max.z, shape.hoopRadius + shape.boardGap);
    EXPECT_NEAR(mesh.bounds.min.z, -(shape.hoopRadius + shape.hoopTube), 1e-4f);
  }
}

TEST(MeshBackdrop, RingsCloseOnTheGroundAndFaceTheSky) {
  for (BackdropStyle style : {BackdropStyle::Mountains, BackdropStyle::Canyon}) {
    for (std::uint32_t seed : {1u, 2u, 99u}) {
      const BackdropShape shape{.style = style,
                                .innerRadius = 100,
                                .outerRadius = 160,
                                .peakHeight = 30,
                                .segments = 60,
                                .rows = 6,
                                .seed = seed};
      const MeshData mesh = Backdrop(shape);
      EXPECT_NEAR(mesh.bounds.min.y, 0, 1e-4f);
      EXPECT_LE(mesh.bounds.max.y, shape.peakHeight);
      EXPECT_GT(mesh.bounds.max.y, shape.peakHeight * 0.4f) << "peaks stand up";
      EXPECT_NEAR(mesh.bounds.max.x, shape.outerRadius, 1e-3f);
      for (std::size_t t = 0; t < mesh.TriangleCount(); ++t) {
        ASSERT_GT(meshcheck::TriangleFaceNormal(mesh, t).y, 0) << "triangle " << t << " faces down";
      }
      // The only open edges run along the inner and outer rims, on the ground.
      for (const auto& [from, to] : meshcheck::UnpairedEdges(mesh)) {
        for (std::uint32_t index : {from, to}) {
          const Vec3 p = mesh.vertices[index].position;
          const float radius = std::hypot(p.x, p.z);
          ASSERT_TRUE(std::abs(radius - shape.innerRadius) < 1e-3f ||
                      std::abs(radius - shape.outerRadius) < 1e-3f)
              << "gap in the ring at radius " << radius;
          ASSERT_NEAR(p.y, 0, 1e-4f);
        }
      }
    }
  }
}

// Mesas have flat tops: much of what stands high is level, unlike mountains.
TEST(MeshBackdrop, CanyonMesasAreFlatToppedWhereMountainsArePeaked) {
  auto levelShareOfHighGround = [](BackdropStyle style) {
    const MeshData mesh = Backdrop(BackdropShape{.style = style});
    int high = 0, level = 0;
    for (std::size_t t = 0; t < mesh.TriangleCount(); ++t) {
      const float height = (meshcheck::Corner(mesh, t, 0).y + meshcheck::Corner(mesh, t, 1).y +
                            meshcheck::Corner(mesh, t, 2).y) /
                           3;
      if (height < 0.5f * BackdropShape{}.peakHeight) continue;
      ++high;
      level += meshcheck::TriangleFaceNormal(mesh, t).y > 0.97f;
    }
    return high == 0 ? 0.0f : static_cast<float>(level) / static_cast<float>(high);
  };
  EXPECT_GT(levelShareOfHighGround(BackdropStyle::Canyon), 0.5f);
  EXPECT_LT(levelShareOfHighGround(BackdropStyle::Mountains), 0.2f);
}

}  // namespace
}  // namespace qv
