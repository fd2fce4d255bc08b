// The finish basket: hoop, tapering net and backboard, with the points the
// thrown ball follows.

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/assert.h"
#include "engine/render/mesh_gen.h"
#include "engine/render/mesh_gen_parts.h"

namespace qv {
namespace {

const Color hoopOrange = Color::FromHex(0xFF6A1A);
const Color netWhite = Color::FromHex(0xF7F7F2);
const Color boardWhite = Color::FromHex(0xFFFFFF);

Mat4 Translation(const Vec3& offset) { return glm::translate(Mat4(1.0f), offset); }

void AppendColored(MeshData& mesh, const MeshData& part, const Mat4& place, const Color& color) {
  const std::size_t first = mesh.vertices.size();
  mesh.Append(part, place);
  mesh.SetColorFrom(first, color);
}

// A thin square-section strip from `from` to `to`, its flat side facing away
// from the net's axis.
void AddStrip(MeshData& mesh, const Vec3& from, const Vec3& to, float width, float thickness) {
  const Vec3 along = glm::normalize(to - from);
  const Vec3 middle = (from + to) * 0.5f;
  const Vec3 radial = glm::normalize(Vec3(middle.x, 0, middle.z));
  const Vec3 facing = glm::normalize(radial - along * glm::dot(radial, along));
  const Vec3 side = glm::cross(along, facing);
  const MeshData strip = Box(Vec3(width, glm::distance(from, to), thickness));
  AppendColored(mesh, strip, meshparts::BasisMatrix(middle, side, along, facing), netWhite);
}

Vec3 OnRing(float radius, float height, float angle) {
  return Vec3(radius * std::cos(angle), height, radius * std::sin(angle));
}

// Two sets of diagonal strips crossing into diamonds, the second set laid just
// outside the first so that the crossings do not flicker.
void AddNet(MeshData& mesh, const BasketShape& shape) {
  const float width = shape.hoopTube * 0.6f, thickness = shape.hoopTube * 0.4f;
  const float top = shape.hoopRadius - shape.hoopTube * 0.5f;
  const float step = 2 * Pi / static_cast<float>(shape.netStrips);
  for (int set = 0; set < 2; ++set) {
    const float lean = set == 0 ? step : -step;
    const float offset = set == 0 ? 0.0f : thickness;
    for (int k = 0; k < shape.netStrips; ++k) {
      const float angle = step * static_cast<float>(k);
      AddStrip(mesh, OnRing(top + offset, -shape.hoopTube * 0.5f, angle),
               OnRing(shape.netBottomRadius + offset, -shape.netDepth, angle + lean), width, thickness);
    }
  }
  AppendColored(mesh, Torus(shape.netBottomRadius + thickness * 0.5f, thickness, shape.netStrips * 2, 8),
                Translation(Vec3(0, -shape.netDepth, 0)), netWhite);
}

// The board with an orange target square framed above the hoop.
void AddBoard(MeshData& mesh, const BasketShape& shape) {
  const float front = shape.hoopRadius + shape.hoopTube + shape.boardGap;
  const float boardCentreY = shape.boardSize.y * 0.35f;
  AppendColored(mesh, Box(Vec3(shape.boardSize, shape.boardThickness)),
                Translation(Vec3(0, boardCentreY, front + shape.boardThickness * 0.5f)), boardWhite);
  const float bar = shape.hoopTube * 1.4f, squareWidth = shape.hoopRadius * 1.3f;
  const float squareHeight = shape.hoopRadius, squareBottom = shape.hoopTube;
  const float z = front;  // half sunk into the board
  const Vec3 upright(bar, squareHeight, bar), beam(squareWidth, bar, bar);
  const float x = (squareWidth - bar) * 0.5f;
  AppendColored(mesh, Box(upright), Translation(Vec3(-x, squareBottom + squareHeight * 0.5f, z)), hoopOrange);
  AppendColored(mesh, Box(upright), Translation(Vec3(x, squareBottom + squareHeight * 0.5f, z)), hoopOrange);
  AppendColored(mesh, Box(beam), Translation(Vec3(0, squareBottom + bar * 0.5f, z)), hoopOrange);
  AppendColored(mesh, Box(beam), Translation(Vec3(0, squareBottom + squareHeight - bar * 0.5f, z)),
                hoopOrange);
  // Bracket from the back of the hoop into the board.
  const float bracketStart = shape.hoopRadius;
  const float bracketLength = front - bracketStart + shape.boardThickness * 0.5f;
  AppendColored(mesh, Box(Vec3(shape.hoopTube * 4, shape.hoopTube * 1.5f, bracketLength)),
                Translation(Vec3(0, 0, bracketStart + bracketLength * 0.5f)), hoopOrange);
}

}  // namespace

MeshData Basket(const BasketShape& shape) {
  QV_ASSERT(shape.netBottomRadius < shape.hoopRadius && shape.netStrips >= 3,
            "the net tapers down from the hoop");
  MeshData mesh;
  AppendColored(mesh, Torus(shape.hoopRadius, shape.hoopTube, 40, 12), Mat4(1.0f), hoopOrange);
  AddNet(mesh, shape);
  AddBoard(mesh, shape);
  return meshparts::Finish(std::move(mesh), "Basket");
}

BasketPoints BasketThrowPoints(const BasketShape& shape) {
  return BasketPoints{Vec3(0, shape.hoopRadius * 1.5f, 0), Vec3(0), Vec3(0, -shape.netDepth * 0.5f, 0)};
}

}  // namespace qv
