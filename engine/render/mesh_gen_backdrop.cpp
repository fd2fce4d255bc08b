// The distant backdrop: a flat-shaded heightfield ring of mountains or mesas.

#include <algorithm>
#include <cmath>

#include "engine/core/assert.h"
#include "engine/render/mesh_gen.h"
#include "engine/render/mesh_gen_parts.h"

namespace qv {
namespace {

// Every step can be undone (a shift folded in by xor, or a multiplication by an odd number), so
// two different inputs never give the same result. Zero maps to zero.
std::uint32_t Hash(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

// 0 .. 1, fixed by the seed and the inputs.
float Random(std::uint32_t seed, std::uint32_t a, std::uint32_t b = 0) {
  // Hashing `b` before mixing it with `a` makes the pair ordered, so (1, 2) and (2, 1) draw
  // separately. The low 24 bits convert to float exactly, and dividing by 2^24 - 1 lets both 0 and
  // 1 occur.
  return static_cast<float>(Hash(seed ^ Hash(a * 0x9E3779B9U ^ Hash(b + 0x632BE5ABU))) & 0xFFFFFF) /
         16777215.0f;
}

// The edges may be given in falling order, which turns the step into a fall: Smoothstep(1, 0.8,
// 0.9) has t = -0.1 / -0.2 = 0.5 and returns 0.5. They must differ, or the division has no
// meaning.
float Smoothstep(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// Ridge height 0 .. 1 along the ring. Whole-number frequencies make it repeat
// exactly once around, so the ring closes without a step.
float Ridge(const BackdropShape& shape, float angle, int row) {
  constexpr int frequencies[] = {2, 3, 5, 8, 13};
  // The weights add up to 1 and each wave is scaled to 0 .. 1, which keeps the sum in that range.
  constexpr float weights[] = {0.35f, 0.25f, 0.2f, 0.12f, 0.08f};
  float sum = 0;
  for (int i = 0; i < 5; ++i) {
    // The phase must not depend on the angle or column; it only shifts each wave around the ring,
    // so the closing of the ring survives any seed.
    const float phase =
        2 * Pi * Random(shape.seed, static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(row));
    sum += weights[i] * (0.5f + 0.5f * std::sin(static_cast<float>(frequencies[i]) * angle + phase));
  }
  return sum;
}

// `column` must already be wrapped to 0 .. segments - 1. The sines would repeat by themselves, but
// the jitter hashes the column number and would differ at the seam.
float Height(const BackdropShape& shape, int column, int row) {
  const float across = static_cast<float>(row) / static_cast<float>(shape.rows);
  const float angle = 2 * Pi * static_cast<float>(column) / static_cast<float>(shape.segments);
  // The large row offset keeps these draws apart from the phase draws in Ridge, which use small
  // values for the same argument.
  const float jitter =
      Random(shape.seed, static_cast<std::uint32_t>(column), static_cast<std::uint32_t>(row + 7919));
  if (shape.style == BackdropStyle::Mountains) {
    // Even and odd rows follow two different ridge lines, which breaks up the slopes from row to
    // row.
    const float ridge = Ridge(shape, angle, row % 2);
    const float envelope = std::sin(Pi * across);
    // Ridge and jitter can reach 0.85 + 0.25 = 1.1 together, so the clamp is what holds peaks to
    // `peakHeight`.
    return shape.peakHeight * envelope * std::clamp(ridge * 0.85f + jitter * 0.25f, 0.0f, 1.0f);
  }
  // Mesas: one ridge line for every row, so tops stay level across the ring's
  // depth; steep sides; the rough floor only between them.
  const float ridge = Ridge(shape, angle, 0);
  // Full height is held from 0.2 to 0.8 of the way across. With 8 rows, rows 2 to 6 are level and
  // rows 1 and 7 stand at about 0.68 of it.
  const float envelope = Smoothstep(0.0f, 0.2f, across) * Smoothstep(1.0f, 0.8f, across);
  // The narrow band makes the cliffs: a ridge of 0.46 is still floor, 0.49 is halfway up and 0.52
  // is already the top.
  const float mesa = Smoothstep(0.46f, 0.52f, ridge);
  // Tops at gently varying heights, so that the mesas do not all line up.
  const float top = 0.75f + 0.25f * std::sin(2 * angle + 2 * Pi * Random(shape.seed, 17));
  // Tops lie between 0.5 and 1 of the peak height and the floor below 0.12 of it; for a peak of 45
  // that is 22.5 to 45 against at most 5.4.
  return shape.peakHeight * envelope * (mesa * top + (1 - mesa) * 0.12f * jitter);
}

Color Shade(const Color& color, float amount) {
  return Color(color.r * amount, color.g * amount, color.b * amount, color.a);
}

Color FaceColor(const BackdropShape& shape, float height, float variation) {
  const float level = height / shape.peakHeight;
  const float shade = 0.92f + 0.16f * variation;
  if (shape.style == BackdropStyle::Mountains) {
    if (level > 0.62f) return Shade(Color::FromHex(0xF4F7FA), 0.96f + 0.04f * variation);
    return Shade(Lerp(Color::FromHex(0x8393A8), Color::FromHex(0x6B7B92), level), shade);
  }
  constexpr unsigned strata[] = {0xC2592F, 0xD47445, 0xB44A2A, 0xE08A55};
  // Eight bands run through the four colours twice, so a level of 0.65 gives band 5 and colour 1.
  // A level of exactly 1 would give band 8, which the clamp puts back into the top band.
  const int band = std::clamp(static_cast<int>(level * 8), 0, 7);
  return Shade(Color::FromHex(strata[band % 4]), shade);
}

}  // namespace

// Works in two passes: first a grid of shared points, then two triangles per cell with vertices of
// their own, since flat shading needs one normal and one colour per face. The default 96 by 8
// cells make 1536 triangles and 4608 vertices.
MeshData Backdrop(const BackdropShape& shape) {
  QV_ASSERT(shape.segments >= 3 && shape.rows >= 2 && shape.innerRadius < shape.outerRadius,
            "the backdrop ring needs an inside, an outside and a way round");
  const int columns = shape.segments + 1, rows = shape.rows + 1;
  std::vector<Vec3> points;
  for (int row = 0; row < rows; ++row) {
    const float radius = shape.innerRadius + (shape.outerRadius - shape.innerRadius) * row / shape.rows;
    for (int column = 0; column < columns; ++column) {
      // The extra last column reuses the angle and height of column 0, so the seam closes exactly,
      // while its u stays 1 instead of jumping back to 0.
      const int wrapped = column % shape.segments;
      const float angle = 2 * Pi * static_cast<float>(wrapped) / static_cast<float>(shape.segments);
      points.emplace_back(radius * std::cos(angle), Height(shape, wrapped, row), radius * std::sin(angle));
    }
  }
  MeshData mesh;
  auto corner = [&](int column, int row) {
    return std::pair{points[static_cast<std::size_t>(row * columns + column)],
                     Vec2(static_cast<float>(column) / shape.segments, static_cast<float>(row) / shape.rows)};
  };
  auto addFace = [&](std::pair<Vec3, Vec2> a, std::pair<Vec3, Vec2> b, std::pair<Vec3, Vec2> c, int cell) {
    Vec3 normal = FaceNormal(a.first, b.first, c.first);
    // Swapping two corners turns the winding over together with the normal, so the callers below
    // need not care about corner order.
    if (normal.y < 0) {
      std::swap(b, c);
      normal = -normal;
    }
    const float height = (a.first.y + b.first.y + c.first.y) / 3;
    // A seed of its own keeps the colour variation from following the height jitter.
    const Color color = FaceColor(shape, height, Random(shape.seed + 1, static_cast<std::uint32_t>(cell)));
    const std::uint32_t first = mesh.AddVertex(a.first, normal, a.second, color);
    mesh.AddVertex(b.first, normal, b.second, color);
    mesh.AddVertex(c.first, normal, c.second, color);
    mesh.AddTriangle(first, first + 1, first + 2);
  };
  for (int row = 0; row < shape.rows; ++row) {
    for (int column = 0; column < shape.segments; ++column) {
      // Numbers faces in pairs so that both triangles of a cell get their own shade: with 96
      // segments, row 1 starts at 192 and 193.
      const int cell = 2 * (row * shape.segments + column);
      addFace(corner(column, row), corner(column + 1, row), corner(column + 1, row + 1), cell);
      addFace(corner(column, row), corner(column + 1, row + 1), corner(column, row + 1), cell + 1);
    }
  }
  return meshparts::Finish(std::move(mesh), shape.style == BackdropStyle::Mountains ? "Mountains" : "Canyon");
}

}  // namespace qv
