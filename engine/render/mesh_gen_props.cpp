// Flat and assembled props: stars, chevrons, fan rotors, laser beams and the
// security camera head.

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/assert.h"
#include "engine/render/mesh_gen.h"
#include "engine/render/mesh_gen_parts.h"

namespace qv {
namespace {

// Turns an outline extruded in x-y into a flat piece lying on y = 0 .. thickness,
// the outline's y becoming +z and its front face the top.
Mat4 LayFlat(float thickness) {
  // The front at z = -thickness / 2 lands on y = thickness and the back on y = 0. The axes form a
  // pure rotation, not a mirror image, so the winding survives.
  return meshparts::BasisMatrix(Vec3(0, thickness * 0.5f, 0), Right, Forward, -Up);
}

Mat4 Rotation(float degrees, const Vec3& axis) { return glm::rotate(Mat4(1.0f), Deg2Rad * degrees, axis); }

Mat4 Translation(const Vec3& offset) { return glm::translate(Mat4(1.0f), offset); }

}  // namespace

MeshData Star(float outerRadius, float innerRadius, float depth, int points) {
  QV_ASSERT(points >= 3 && innerRadius < outerRadius, "a star needs three points sticking out");
  std::vector<Vec2> outline;
  for (int k = 0; k < 2 * points; ++k) {
    // Starts at 90 degrees so that one point stands straight up. Five points give ten corners 36
    // degrees apart, outer at even k and inner at odd k.
    const float angle = 0.5f * Pi + Pi * static_cast<float>(k) / points;
    const float radius = k % 2 == 0 ? outerRadius : innerRadius;
    outline.emplace_back(radius * std::cos(angle), radius * std::sin(angle));
  }
  MeshData mesh;
  meshparts::AddExtrusion(mesh, outline, depth, Color::FromHex(0xFFC83D));
  return meshparts::Finish(std::move(mesh), "Star");
}

MeshData Chevron(float width, float length, float barWidth, float thickness) {
  QV_ASSERT(barWidth < length, "the arms must leave a notch");
  // With width 2, length 1 and barWidth 0.4, the tip is at (0, 0.5), the notch at (0, 0.1), and
  // the left arm ends between (-1, -0.1) and (-1, -0.5).
  const float w = width * 0.5f, l = length * 0.5f;
  // Counter-clockwise from the tip, with the outline's y along the pointing direction.
  const std::vector<Vec2> outline = {{0, l},  {-w, -l + barWidth}, {-w, -l}, {0, l - barWidth},
                                     {w, -l}, {w, -l + barWidth}};
  MeshData flat;
  meshparts::AddExtrusion(flat, outline, thickness);
  MeshData mesh;
  mesh.Append(flat, LayFlat(thickness));
  return meshparts::Finish(std::move(mesh), "Chevron");
}

MeshData FanBlades(float radius, int bladeCount, float pitchDegrees, float hubRadius) {
  QV_ASSERT(bladeCount >= 1 && hubRadius < radius, "a fan needs blades longer than its hub");
  const Color grey = Color::FromHex(0x9AA3AD);
  const float hubHeight = hubRadius;
  MeshData mesh = Cylinder(hubRadius, hubHeight, 16);
  // Painted before the blades are appended, so only the hub gets this colour; the blades bring
  // their own grey.
  mesh.SetColor(Color::FromHex(0x5C636B));
  const float rootChord = radius * 0.12f, tipChord = radius * 0.22f;
  // The blade starts within the hub's radius so that it joins without a gap. For radius 1,
  // tipChord is 0.22 and tip about 0.975, which puts the two tip corners on the circle too.
  const float root = hubRadius * 0.8f, tip = std::sqrt(radius * radius - tipChord * tipChord);
  // A blunt point at the tip reaches exactly the fan's radius.
  const std::vector<Vec2> outline = {
      {root, -rootChord}, {tip, -tipChord}, {radius, 0}, {tip, tipChord}, {root, rootChord}};
  MeshData blade;
  const float thickness = std::max(0.01f, radius * 0.03f);
  meshparts::AddExtrusion(blade, outline, thickness, grey);
  for (int k = 0; k < bladeCount; ++k) {
    const float around = 360.0f * static_cast<float>(k) / bladeCount;
    // Applied from right to left: lie flat, pitch about the blade's own length, then turn to its
    // place around the hub. Turning first would tilt the blades about one fixed axis instead.
    // LayFlat(0) leaves the blade centred on y = 0, so it pitches about its middle.
    const Mat4 place = Rotation(around, Up) * Rotation(pitchDegrees, Right) * LayFlat(0);
    mesh.Append(blade, place);
  }
  return meshparts::Finish(std::move(mesh), "FanBlades");
}

MeshData LaserBeam(float length, float width) {
  using meshparts::FaceFrame;
  const std::vector<float> along = meshparts::EvenSteps(length * 0.5f, 1);
  const std::vector<float> across = meshparts::EvenSteps(width * 0.5f, 1);
  // Both sides of both ribbons, so the beam shows from anywhere with culling on.
  const FaceFrame faces[] = {
      {Vec3(0), -Forward, Up}, {Vec3(0), Forward, Up}, {Vec3(0), Up, Forward}, {Vec3(0), -Up, Forward}};
  MeshData mesh;
  for (const FaceFrame& face : faces) meshparts::AddGrid(mesh, face, along, across);
  // AddGrid leaves u at 0..1; scaling it to metres keeps a repeating texture at the same size on
  // beams of different lengths.
  for (Vertex& vertex : mesh.vertices) vertex.uv.x *= length;
  return meshparts::Finish(std::move(mesh), "LaserBeam");
}

MeshData SecurityCameraHead(float length) {
  MeshData mesh = Box(Vec3(0.5f, 0.45f, 1.0f) * length);
  mesh.Transform(Translation(Vec3(0, 0, 0.6f * length)));
  mesh.SetColor(Color::FromHex(0xE3E6EA));
  // SetColorFrom paints from a given vertex to the end, so each part's start is noted before it is
  // appended and its colour set before the next part follows.
  const std::size_t lensStart = mesh.vertices.size();
  // The quarter turn comes first and lays the cylinder's y axis along z; then it is moved. The
  // lens spans z = 1.0 to 1.3 times length.
  const Mat4 lensPlace = Translation(Vec3(0, 0, 1.15f * length)) * Rotation(90, Right);
  mesh.Append(Cylinder(0.16f * length, 0.3f * length, 20), lensPlace);
  mesh.SetColorFrom(lensStart, Color::FromHex(0x23272E));
  const std::size_t mountStart = mesh.vertices.size();
  mesh.Append(Box(Vec3(0.2f, 0.2f, 0.2f) * length), Translation(Vec3(0, 0, 0.05f * length)));
  mesh.SetColorFrom(mountStart, Color::FromHex(0x6B737D));
  return meshparts::Finish(std::move(mesh), "SecurityCameraHead");
}

}  // namespace qv
