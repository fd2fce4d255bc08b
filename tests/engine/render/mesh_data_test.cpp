// The winding rule as the renderer sees it, and the mesh helpers that move,
// merge and colour meshes.

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/mesh_gen.h"
#include "mesh_checks.h"

namespace qv {
namespace {

using meshcheck::Corner;
using meshcheck::TriangleFaceNormal;

// Projects a world point to normalised device coordinates: x to the right, y up, after the divide
// by w. With a perspective matrix, w is the depth in front of the camera, so the winding result
// only holds for points with positive depth.
Vec2 OnScreen(const Mat4& viewProjection, const Vec3& point) {
  const Vec4 clip = viewProjection * Vec4(point, 1);
  return Vec2(clip) / clip.w;
}

// Left-handed camera as the renderer sets it up; front faces must come out
// counter-clockwise on screen, back faces clockwise.
TEST(MeshWinding, FacesTowardsALeftHandedCameraAreCounterClockwiseOnScreen) {
  struct Camera {
    Vec3 eye;
    Vec3 target;
  };
  const Camera cameras[] = {{{0, 0, -5}, {0, 0, 0}}, {{3, 4, -6}, {0, 0.2f, 0}}, {{-4, -2, 5}, {0.3f, 0, 0}}};
  // Quad is a single sheet, so a camera may see only its back. The solids show each camera both
  // front and back faces.
  const MeshData meshes[] = {Quad(2, 1), Box({1, 2, 3}), Sphere(1, 8, 16), Ramp({1, 1, 2})};
  for (const Camera& camera : cameras) {
    const Mat4 viewProjection = glm::perspectiveLH_NO(Deg2Rad * 60, 16.0f / 9, 0.1f, 100.0f) *
                                glm::lookAtLH(camera.eye, camera.target, Up);
    int front = 0;
    for (const MeshData& mesh : meshes) {
      for (std::size_t t = 0; t < mesh.TriangleCount(); ++t) {
        const Vec2 a = OnScreen(viewProjection, Corner(mesh, t, 0));
        const Vec2 b = OnScreen(viewProjection, Corner(mesh, t, 1));
        const Vec2 c = OnScreen(viewProjection, Corner(mesh, t, 2));
        // Twice the signed area of the projected triangle. With y up, positive means
        // counter-clockwise: (0,0), (1,0), (0,1) gives 1 * 1 - 0 * 0 = 1.
        const float screenArea = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        // Positive when the eye lies on the side the face normal points to, whichever corner is
        // taken as the origin.
        const float facing = glm::dot(TriangleFaceNormal(mesh, t), camera.eye - Corner(mesh, t, 0));
        if (std::abs(facing) < 1e-3f) continue;  // seen edge-on
        // Comparing the two signs tests both directions at once: front faces must be
        // counter-clockwise and back faces must not be.
        EXPECT_EQ(screenArea > 0, facing > 0) << mesh.name << " triangle " << t;
        front += facing > 0;
      }
    }
    // Without this, a camera that saw only back or edge-on faces would still pass.
    EXPECT_GT(front, 0);
  }
}

struct TransformCase {
  const char* label;
  Mat4 transform;
};

// Mirrors and squashes must keep the faces wound around outward normals.
TEST(MeshTransform, KeepsWindingAndNormalsOutwardUnderMirrorsAndUnevenScales) {
  // The first two matrices have determinant -1, so they turn triangles inside out unless the
  // winding is swapped. The third has determinant 3 and must leave the winding as it is.
  const TransformCase cases[] = {
      {"mirror x", glm::scale(Mat4(1), Vec3(-1, 1, 1))},
      {"mirror and squash", glm::scale(Mat4(1), Vec3(2, -0.5f, 1))},
      {"turn and stretch", glm::rotate(Mat4(1), 0.7f, Vec3(1, 1, 0)) * glm::scale(Mat4(1), Vec3(3, 1, 1))},
  };
  for (const TransformCase& test : cases) {
    // Taken by value because Transform changes the mesh. The list is built anew for each case, so
    // transforms do not pile up.
    for (MeshData mesh : {Ramp({1, 1, 2}), Sphere(1, 12, 24), Torus(1, 0.3f)}) {
      mesh.Transform(test.transform);
      EXPECT_TRUE(meshcheck::UnpairedEdges(mesh).empty()) << test.label << " " << mesh.name;
      // A mirrored mesh whose winding was not swapped would still have paired edges, but its
      // volume would come out negative.
      EXPECT_GT(meshcheck::EnclosedVolume(mesh), 0) << test.label << " " << mesh.name;
      for (std::size_t t = 0; t < mesh.TriangleCount(); ++t) {
        for (int k = 0; k < 3; ++k) {
          const Vec3 normal = mesh.vertices[mesh.indices[t * 3 + k]].normal;
          ASSERT_NEAR(glm::length(normal), 1, 1e-4f);
          ASSERT_GT(glm::dot(TriangleFaceNormal(mesh, t), normal), 0) << test.label << " " << mesh.name;
        }
      }
    }
  }
}

// The normal of an ellipsoid follows its gradient, each coordinate divided by its squared half
// axis: 4, 1 and 0.25. The sphere point (0.6, 0.8, 0) moves to (1.2, 0.8, 0), where the normal
// runs along (0.3, 0.8, 0), not along the stretched position.
TEST(MeshTransform, NormalsOfAStretchedSphereAreThoseOfTheEllipsoid) {
  MeshData mesh = Sphere(1, 12, 24);
  mesh.Transform(glm::scale(Mat4(1), Vec3(2, 1, 0.5f)));
  for (const Vertex& vertex : mesh.vertices) {
    const Vec3 p = vertex.position;
    const Vec3 gradient = glm::normalize(Vec3(p.x / 4, p.y, p.z / 0.25f));
    ASSERT_NEAR(glm::dot(vertex.normal, gradient), 1, 1e-4f);
  }
  EXPECT_NEAR(mesh.bounds.max.x, 2, 1e-5f);
  EXPECT_NEAR(mesh.bounds.min.z, -0.5f, 1e-5f);
}

TEST(MeshAppend, MovesThePartAndKeepsSlotsApartOnlyWhenDeclared) {
  MeshData plain = Box({1, 1, 1});
  const std::size_t boxIndices = plain.indices.size();
  plain.Append(Box({1, 1, 1}), glm::translate(Mat4(1), Vec3(5, 0, 0)));
  EXPECT_EQ(plain.Slots().size(), 1u);
  EXPECT_EQ(plain.Slots()[0].indexCount, plain.indices.size());
  EXPECT_NEAR(plain.bounds.max.x, 5.5f, 1e-6f);
  // The appended box spans x from 4.5 to 5.5. Indices not shifted past the first box's vertices
  // would land on that box, where x is at most 0.5.
  for (std::size_t i = boxIndices; i < plain.indices.size(); ++i) {
    EXPECT_GT(plain.vertices[plain.indices[i]].position.x, 4.4f)
        << "appended triangles use the moved vertices";
  }

  MeshData ball = Ball(0.5f, 8, 16);
  const auto ballIndices = static_cast<std::uint32_t>(ball.indices.size());
  ball.Append(Box({1, 1, 1}));
  const std::vector<Submesh> slots = ball.Slots();
  // The ball brings two slots, each as long as its whole index list, so the same triangles are
  // drawn once per slot. The appended box must get a third slot instead of lengthening one of
  // these.
  ASSERT_EQ(slots.size(), 3u);
  EXPECT_EQ(slots[0].indexCount, ballIndices);
  EXPECT_EQ(slots[1].indexCount, ballIndices);
  EXPECT_EQ(slots[2].firstIndex, ballIndices);
  EXPECT_EQ(slots[2].firstIndex + slots[2].indexCount, ball.indices.size());
}

TEST(MeshColor, SetColorFromTintsOnlyThePartAddedLast) {
  const Color red(1, 0, 0), blue(0, 0, 1);
  MeshData mesh = Box({1, 1, 1});
  mesh.SetColor(red);
  // Must be read before Append: it is the index of the first vertex the sphere will add.
  const std::size_t first = mesh.vertices.size();
  mesh.Append(Sphere(1, 4, 8));
  mesh.SetColorFrom(first, blue);
  for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
    EXPECT_EQ(mesh.vertices[i].color, i < first ? red : blue);
  }
}

}  // namespace
}  // namespace qv
