// Properties every generated mesh must have, checked over a table of all the
// generators.

#include "engine/render/mesh_gen.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "mesh_checks.h"

namespace qv {
namespace {

using meshcheck::Corner;
using meshcheck::TriangleFaceNormal;

// One row of the table: how to build a mesh and what to expect of it. The closed and convex flags
// decide which tests run and which are skipped, so a wrong flag either hides a check or makes it
// fail.
struct MeshCase {
  const char* label;
  std::function<MeshData()> make;
  // Left empty where the extent is not known beforehand. The stored bounds are then only compared
  // with recomputed ones.
  std::optional<Bounds> expectedBounds;
  bool closed;
  bool convex;
  double expectedVolume;  // 0 when not checked
  // A fraction of expectedVolume, not an absolute amount: 0.02 of the box's 6.0 allows 0.12 either
  // way. Flat facets cut inside a curved surface, so coarse round shapes need more room.
  double volumeTolerance = 0.02;
};

// GoogleTest finds this through the argument's namespace, so it must stay beside MeshCase.
// Failures then show the label instead of raw bytes.
void PrintTo(const MeshCase& meshCase, std::ostream* out) { *out << meshCase.label; }

// Bounds centred on the origin, given half the size along each axis.
Bounds Around(const Vec3& half) { return {-half, half}; }

// The table is built on the first call, so it is ready whenever the suite is instantiated. Volumes
// are those of the ideal shapes: the capsule, radius 0.5 and height 2, is a cylinder of height 1
// (0.7854) plus a sphere (0.5236), together 1.3090. A cylinder with 24 sides holds about 98.9% of
// the round one, which fits the default tolerance.
const std::vector<MeshCase>& Cases() {
  // clang-format off
  static const std::vector<MeshCase> cases = {
      {"Box", [] { return Box({1, 2, 3}); }, Around({0.5f, 1, 1.5f}), true, true, 6.0},
      {"RoundedBox", [] { return RoundedBox({2, 1, 1.5f}, 0.2f, 6); },
       Around({1, 0.5f, 0.75f}), true, true, 2.8562},
      {"RoundedBoxAllRound", [] { return RoundedBox({1, 1, 1}, 0.5f, 8); },
       Around({0.5f, 0.5f, 0.5f}), true, true, 0.5236, 0.03},
      {"Ramp", [] { return Ramp({2, 1, 3}); }, Around({1, 0.5f, 1.5f}), true, true, 3.0},
      // A quarter circle of radius 4 to the right, 2 wide and 0.5 thick.
      {"CurvedBox", [] { return CurvedBox(4, {2, 0.5f, 2 * Pi}, 12); },
       Bounds{{-1, -0.25f, 0}, {4, 0.25f, 5}}, true, false, 2 * 0.5 * 2 * Pi, 0.02},
      {"CurvedBoxLeft", [] { return CurvedBox(-4, {2, 0.5f, 2 * Pi}, 12); },
       Bounds{{-4, -0.25f, 0}, {1, 0.25f, 5}}, true, false, 2 * 0.5 * 2 * Pi, 0.02},
      {"Plane", [] { return Plane(4, 6, 3, 2); }, Bounds{{-2, 0, -3}, {2, 0, 3}}, false, true, 0},
      {"Quad", [] { return Quad(2, 1); }, Bounds{{-1, -0.5f, 0}, {1, 0.5f, 0}}, false, true, 0},
      {"Cylinder", [] { return Cylinder(0.5f, 2, 24); }, Around({0.5f, 1, 0.5f}), true, true, 1.5708},
      {"Tube", [] { return Cylinder(0.5f, 2, 24, false); }, Around({0.5f, 1, 0.5f}), false, false, 0},
      {"Cone", [] { return Cone(0.5f, 1, 24); }, Around({0.5f, 0.5f, 0.5f}), true, true, 0.2618},
      {"Sphere", [] { return Sphere(1, 16, 32); }, Around({1, 1, 1}), true, true, 4.18879, 0.03},
      {"Ball", [] { return Ball(0.5f); }, Around({0.5f, 0.5f, 0.5f}), true, true, 0.5236},
      {"Torus", [] { return Torus(1, 0.25f, 32, 12); },
       Around({1.25f, 0.25f, 1.25f}), true, false, 1.2337, 0.06},
      {"Capsule", [] { return Capsule(0.5f, 2, 24, 6); }, Around({0.5f, 1, 0.5f}), true, true, 1.3090},
      {"Star", [] { return Star(1, 0.45f, 0.2f); },
       Bounds{{-0.95106f, -0.80902f, -0.1f}, {0.95106f, 1, 0.1f}}, true, false, 0.26450},
      {"Chevron", [] { return Chevron(1, 0.8f, 0.25f, 0.05f); },
       Bounds{{-0.5f, 0, -0.4f}, {0.5f, 0.05f, 0.4f}}, true, false, 0.0125},
      {"FanBlades", [] { return FanBlades(0.5f, 4, 25, 0.12f); },
       Around({0.5f, 0.06f, 0.5f}), true, false, 0},
      {"Bollard", [] { return Bollard(0.08f, 0.35f); },
       Bounds{{-0.08f, 0, -0.08f}, {0.08f, 0.35f, 0.08f}}, true, true, 0.0065, 0.04},
      {"Barrel", [] { return Barrel(0.4f, 1); }, Around({0.4f, 0.5f, 0.4f}), true, false, 0},
      {"Button", [] { return Button(0.3f, 0.15f); },
       Bounds{{-0.3f, 0, -0.3f}, {0.3f, 0.15f, 0.3f}}, true, false, 0},
      {"LaserBeam", [] { return LaserBeam(3, 0.1f); }, Around({1.5f, 0.05f, 0.05f}), false, false, 0},
      {"SecurityCameraHead", [] { return SecurityCameraHead(0.4f); },
       Bounds{{-0.1f, -0.09f, -0.02f}, {0.1f, 0.09f, 0.52f}}, true, false, 0},
      {"Arch", [] { return Arch(3, 2.5f, 0.3f, 0.4f); },
       Bounds{{-1.5f, 0, -0.2f}, {1.5f, 2.5f, 0.2f}}, true, false, 0.7489},
      {"Magnet", [] { return Magnet(0.6f, 0.7f, 0.15f, 0.1f); },
       Bounds{{-0.3f, 0, -0.05f}, {0.3f, 0.7f, 0.05f}}, true, false, 0},
      {"Basket", [] { return Basket(); },
       Bounds{{-0.9f, -0.612f, -0.48f}, {0.9f, 1.02f, 0.69f}}, true, false, 0},
      {"Mountains", [] { return Backdrop({}); }, std::nullopt, false, false, 0},
      {"Canyon", [] { return Backdrop({.style = BackdropStyle::Canyon, .seed = 5}); },
       std::nullopt, false, false, 0},
  };
  // clang-format on
  return cases;
}

class EveryMesh : public testing::TestWithParam<MeshCase> {
 protected:
  // Builds the mesh on first use and keeps it for the rest of the test. GoogleTest makes a new
  // fixture for each test, so tests do not share a mesh. The reference is valid as long as the
  // fixture.
  const MeshData& Mesh() {
    if (!mesh) mesh = GetParam().make();
    return *mesh;
  }

 private:
  std::optional<MeshData> mesh;
};

TEST_P(EveryMesh, HasWholeTrianglesInRangeUnitNormalsAndNoSlivers) {
  const MeshData& mesh = Mesh();
  ASSERT_FALSE(mesh.indices.empty());
  ASSERT_EQ(mesh.indices.size() % 3, 0u);
  EXPECT_FALSE(mesh.name.empty());
  // Has to stop the test on failure, since the triangle loop below uses these indices to read
  // vertices unchecked.
  for (std::uint32_t index : mesh.indices) ASSERT_LT(index, mesh.vertices.size());
  for (const Vertex& vertex : mesh.vertices) {
    ASSERT_NEAR(glm::length(vertex.normal), 1.0f, 1e-4f)
        << "at " << vertex.position.x << "," << vertex.position.y;
    ASSERT_TRUE(std::isfinite(vertex.uv.x) && std::isfinite(vertex.uv.y));
  }
  for (std::size_t t = 0; t < mesh.TriangleCount(); ++t) {
    // The length of the cross product is twice the triangle's area. Repeated corners or corners in
    // one line give 0, and such a triangle has no usable face normal.
    const float area = glm::length(
        glm::cross(Corner(mesh, t, 1) - Corner(mesh, t, 0), Corner(mesh, t, 2) - Corner(mesh, t, 0)));
    ASSERT_GT(area, 1e-9f) << "triangle " << t << " has no area";
  }
  for (const Submesh& slot : mesh.Slots()) {
    // A slot starting in the middle of a triangle would group corners of neighbouring triangles.
    EXPECT_EQ(slot.firstIndex % 3, 0u);
    EXPECT_LE(slot.firstIndex + slot.indexCount, mesh.indices.size());
  }
}

TEST_P(EveryMesh, WindsCounterClockwiseAroundItsVertexNormals) {
  const MeshData& mesh = Mesh();
  for (std::size_t t = 0; t < mesh.TriangleCount(); ++t) {
    const Vec3 face = TriangleFaceNormal(mesh, t);
    for (int k = 0; k < 3; ++k) {
      // Smooth normals may lean away from the face, but by less than a right angle.
      ASSERT_GT(glm::dot(face, mesh.vertices[mesh.indices[t * 3 + k]].normal), 0.0f)
          << "triangle " << t << " winds against the normal of corner " << k;
    }
  }
}

TEST_P(EveryMesh, ConvexShapesHaveEveryVertexBehindEveryFace) {
  if (!GetParam().convex) GTEST_SKIP() << "not convex";
  const MeshData& mesh = Mesh();
  // Scales with the diagonal of the bounds so that rounding is judged alike for small and large
  // shapes. The 1 by 2 by 3 box has a diagonal of about 3.74, which allows about 0.00037.
  const float tolerance = 1e-4f * glm::length(mesh.bounds.Size());
  for (std::size_t t = 0; t < mesh.TriangleCount(); ++t) {
    const Vec3 face = TriangleFaceNormal(mesh, t), origin = Corner(mesh, t, 0);
    for (const Vertex& vertex : mesh.vertices) {
      // The dot product is positive for a vertex in front of the face's plane. Flat sheets such as
      // Plane and Quad pass as convex because their vertices lie in that plane.
      ASSERT_LE(glm::dot(vertex.position - origin, face), tolerance) << "triangle " << t << " faces inwards";
    }
  }
}

TEST_P(EveryMesh, BoundsMatchTheRequestedSize) {
  const MeshData& mesh = Mesh();
  // A copy, because recomputing on the mesh itself would overwrite the bounds being tested.
  MeshData recomputed = mesh;
  recomputed.RecomputeBounds();
  EXPECT_EQ(recomputed.bounds.min, mesh.bounds.min);
  EXPECT_EQ(recomputed.bounds.max, mesh.bounds.max);
  if (!GetParam().expectedBounds) return;
  const Bounds& expected = *GetParam().expectedBounds;
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(mesh.bounds.min[axis], expected.min[axis], 1e-4f) << "axis " << axis;
    EXPECT_NEAR(mesh.bounds.max[axis], expected.max[axis], 1e-4f) << "axis " << axis;
  }
}

TEST_P(EveryMesh, ClosedShapesAreWatertightAndEncloseTheirVolume) {
  if (!GetParam().closed) GTEST_SKIP() << "open surface";
  const MeshData& mesh = Mesh();
  const auto unpaired = meshcheck::UnpairedEdges(mesh);
  // The message indexes unpaired[0], which is fine because GoogleTest evaluates it only on
  // failure, when the list is not empty. Stopping here also matters because the volume sum means
  // nothing for a surface with gaps.
  ASSERT_TRUE(unpaired.empty()) << unpaired.size() << " open or misdirected edges, e.g. at "
                                << mesh.vertices[unpaired[0].first].position.x << ", "
                                << mesh.vertices[unpaired[0].first].position.y << ", "
                                << mesh.vertices[unpaired[0].first].position.z;
  const double volume = meshcheck::EnclosedVolume(mesh);
  // Catches a mesh that is inside out as a whole: its edges still pair up, but its volume is
  // negative.
  EXPECT_GT(volume, 0.0);
  if (GetParam().expectedVolume > 0) {
    EXPECT_NEAR(volume, GetParam().expectedVolume, GetParam().expectedVolume * GetParam().volumeTolerance);
  }
}

// Seen from outside a front face runs counter-clockwise; its texture must
// too (u to the right, v downwards), or pictures on it read mirrored.
TEST_P(EveryMesh, TexturesAreNotMirrored) {
  const MeshData& mesh = Mesh();
  int upright = 0;
  for (std::size_t t = 0; t < mesh.TriangleCount(); ++t) {
    const Vec2 a = mesh.vertices[mesh.indices[t * 3]].uv, b = mesh.vertices[mesh.indices[t * 3 + 1]].uv,
               c = mesh.vertices[mesh.indices[t * 3 + 2]].uv;
    // Twice the signed area in texture space, with v negated because it runs downwards. The
    // corners (0,1), (1,1), (0,0) give 1 * 1 - 0 * 0 = 1, which is upright.
    const float area = (b.x - a.x) * -(c.y - a.y) - -(b.y - a.y) * (c.x - a.x);
    ASSERT_GE(area, -1e-7f) << "triangle " << t << " has a mirrored texture";
    // Triangles with no texture area pass the check above, so at least one must be truly upright.
    if (area > 0) ++upright;
  }
  EXPECT_GT(upright, 0);
}

// The label becomes the last part of each test's name, so labels must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Generators, EveryMesh, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<MeshCase>& info) { return info.param.label; });

}  // namespace
}  // namespace qv
