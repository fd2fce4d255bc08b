#pragma once
// Building blocks shared by the mesh generators: flat grids, surfaces of
// revolution and extruded outlines. Each appends to a MeshData under its
// winding rule (counter-clockwise seen from outside).

#include <functional>
#include <vector>

#include "engine/render/mesh_data.h"

namespace qv::meshparts {

// A flat rectangular face seen from outside: `right` and `up` as a viewer in
// front of it sees them (right = cross(up, -normal) in the left-handed frame).
struct FaceFrame {
  Vec3 center{0, 0, 0};
  Vec3 normal{0, 0, -1};
  Vec3 up{0, 1, 0};

  Vec3 Right() const { return glm::cross(up, -normal); }
};

// Moves a grid point (and its normal) before it is stored; used to bend a
// flat grid onto a rounded surface.
using PointMap = std::function<void(Vec3& position, Vec3& normal)>;

// A grid over the face, at the given coordinates along right (ascending) and
// along up (ascending), in metres from the centre. UVs span 0..1 over the face.
void AddGrid(MeshData& mesh, const FaceFrame& face, const std::vector<float>& rightCoords,
             const std::vector<float>& upCoords, const PointMap& map = nullptr);
// Evenly spaced coordinates from -half to half in `steps` steps.
std::vector<float> EvenSteps(float half, int steps);

// A convex flat polygon, corners counter-clockwise seen from outside. UVs are
// the corners projected on the face's right and up, normalised to 0..1.
void AddFlatPolygon(MeshData& mesh, const std::vector<Vec3>& corners, const Vec3& up,
                    const Color& color = {});

// One point of a profile swept around the y axis: `radius` and `height`, the
// outward normal in that half-plane, and a colour. Profiles run from the top
// down along the outside (the outside is on the right of the direction of
// travel in the r-y half-plane); repeat a point with another normal for a
// sharp edge. A point of radius 0 closes the surface like a pole.
struct ProfilePoint {
  float radius = 0;
  float height = 0;
  Vec2 normal{1, 0};
  Color color{};
};

// Sweeps the profile once around y. v runs 0..1 along the profile by length;
// u runs 0..1 around, starting at +x and turning towards +z.
void AddLathe(MeshData& mesh, const std::vector<ProfilePoint>& profile, int segments);

// Profile pieces: a flat disc facing up or down, a straight wall between two
// points, and an arc around a centre in the r-y half-plane (angles in degrees,
// 90 is straight up, swept from `fromDegrees` to `toDegrees`).
void AppendDisc(std::vector<ProfilePoint>& profile, float radius, float height, bool facingUp,
                const Color& color = {});
void AppendWall(std::vector<ProfilePoint>& profile, Vec2 from, Vec2 to, const Color& color = {});
void AppendArc(std::vector<ProfilePoint>& profile, Vec2 center, float radius, float fromDegrees,
               float toDegrees, int steps, const Color& color = {});

// One rung of a ribbon: the two edge points, the face normal there, the
// distance along the ribbon (its u, in metres) and a colour.
struct RibbonPoint {
  Vec3 first;
  Vec3 second;
  Vec3 normal;
  float along = 0;
  Color color{};
};

// A strip of quads between consecutive rungs, wound to face the rungs'
// normals; v is 0 on one edge and 1 on the other. Rungs repeated in place
// (to change colour) add no faces.
void AddRibbon(MeshData& mesh, const std::vector<RibbonPoint>& rungs);

// Extrudes a simple outline in the x-y plane, counter-clockwise as seen from
// -z, between z = -depth / 2 (the front, facing -z) and z = depth / 2.
void AddExtrusion(MeshData& mesh, const std::vector<Vec2>& outline, float depth, const Color& color = {});
// Triangles (index triples into `outline`) covering a simple counter-clockwise polygon.
std::vector<std::uint32_t> TriangulateOutline(const std::vector<Vec2>& outline);

// Matrix taking the unit axes to the given ones and the origin to `origin`.
Mat4 BasisMatrix(const Vec3& origin, const Vec3& xAxis, const Vec3& yAxis, const Vec3& zAxis);

// Finishes a generated mesh: names it and computes its bounds.
MeshData Finish(MeshData mesh, const char* name);

}  // namespace qv::meshparts
