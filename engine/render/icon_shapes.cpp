/*
 * Builds each icon as a formula from a point to its distance from the drawn edge, negative inside.
 * Simple shapes are joined with Union, cut with Subtract or limited with Intersect; taking a
 * constant off a distance thickens the shape by that much and rounds its corners. The icons keep
 * no state and don't call one another. As y points down, negative y is up and angles grow
 * clockwise on screen.
 */
#include "engine/render/icon_shapes.h"

#include <array>
#include <cmath>

#include "engine/render/signed_distance.h"

namespace qv::icons {
namespace {

using namespace qv::sdf;

float Box(Vec2 p, Vec2 centre, Vec2 half, float radius) { return RoundedBox(p, centre, half, radius); }

}  // namespace

float Pause(Vec2 p) { return Union(Box(p, {-0.32f, 0}, {0.17f, 0.62f}, 0.08f), Box(p, {0.32f, 0}, {0.17f, 0.62f}, 0.08f)); }

float Play(Vec2 p) {
  const std::array<Vec2, 3> triangle{Vec2(-0.30f, -0.54f), Vec2(0.60f, 0), Vec2(-0.30f, 0.54f)};
  return Polygon(p, triangle) - 0.09f;
}

float Gear(Vec2 p) {
  constexpr float sector = 2 * Pi / 8;
  float angle = std::atan2(p.y, p.x);
  // Folds the point into the sector around angle zero, so one tooth serves for all eight: 100
  // degrees is nearest to 90, the second multiple of 45, and becomes 10.
  angle -= std::round(angle / sector) * sector;
  const float r = glm::length(p);
  const Vec2 folded(r * std::cos(angle), r * std::sin(angle));
  const float teeth = Box(folded, {0.68f, 0}, {0.19f, 0.15f}, 0.05f);
  return Subtract(Union(Circle(p, {0, 0}, 0.60f), teeth), Circle(p, {0, 0}, 0.24f));
}

// The sdf:: prefix is needed, as plain Star here is the icon itself, which takes one argument.
float Star(Vec2 p) { return sdf::Star(p, {0, 0.05f}, 0.80f, 0.34f, 5, -Pi / 2) - 0.05f; }

float StarOutline(Vec2 p) { return Outline(sdf::Star(p, {0, 0.05f}, 0.76f, 0.33f, 5, -Pi / 2) - 0.02f, 0.07f); }

float Lock(Vec2 p) {
  const float body = Box(p, {0, 0.28f}, {0.58f, 0.46f}, 0.12f);
  // From Pi to 2 * Pi the sine is negative, which is the upper half of the circle. The segments
  // carry its ends down to y = 0.1, inside the body, before all three are thickened together.
  const float shackle = Union(Arc(p, {0, -0.22f}, 0.34f, Pi, 2 * Pi),
                              Union(Segment(p, {-0.34f, -0.22f}, {-0.34f, 0.1f}), Segment(p, {0.34f, -0.22f}, {0.34f, 0.1f}))) -
                        0.1f;
  const float keyhole = Union(Circle(p, {0, 0.2f}, 0.12f), Box(p, {0, 0.4f}, {0.05f, 0.15f}, 0.03f));
  return Subtract(Union(body, shackle), keyhole);
}

float Chevron(Vec2 p) {
  return Union(Capsule(p, {-0.26f, -0.55f}, {0.26f, 0}, 0.14f), Capsule(p, {0.26f, 0}, {-0.26f, 0.55f}, 0.14f));
}

float BackArrow(Vec2 p) {
  const float shaft = Capsule(p, {-0.58f, 0}, {0.62f, 0}, 0.12f);
  const float head = Union(Capsule(p, {-0.58f, 0}, {-0.12f, -0.46f}, 0.12f), Capsule(p, {-0.58f, 0}, {-0.12f, 0.46f}, 0.12f));
  return Union(shaft, head);
}

float Speaker(Vec2 p) {
  const std::array<Vec2, 6> cone{Vec2(-0.74f, -0.20f), Vec2(-0.46f, -0.20f), Vec2(-0.08f, -0.56f),
                                 Vec2(-0.08f, 0.56f),   Vec2(-0.46f, 0.20f),  Vec2(-0.74f, 0.20f)};
  return Polygon(p, cone) - 0.05f;
}

// Both arcs are centred on the middle of the Speaker cone's wide end, so they line up with it in
// the same sprite.
float SoundWaves(Vec2 p) {
  return Union(Arc(p, {-0.08f, 0}, 0.34f, -0.85f, 0.85f) - 0.075f, Arc(p, {-0.08f, 0}, 0.64f, -0.9f, 0.9f) - 0.075f);
}

float Cross(Vec2 p, Vec2 centre, float halfSize, float halfWidth) {
  return Union(Capsule(p, centre + Vec2(-halfSize, -halfSize), centre + Vec2(halfSize, halfSize), halfWidth),
               Capsule(p, centre + Vec2(-halfSize, halfSize), centre + Vec2(halfSize, -halfSize), halfWidth));
}

float MusicNote(Vec2 p) {
  // Turns the point about the head's centre rather than the ellipse, which can then stay
  // axis-aligned at the origin.
  auto head = [&](Vec2 centre) { return Ellipse(Rotate(p - centre, 0.4f), {0, 0}, {0.22f, 0.16f}); };
  const float heads = Union(head({-0.40f, 0.50f}), head({0.44f, 0.34f}));
  const float stems = Union(Segment(p, {-0.20f, 0.44f}, {-0.20f, -0.46f}), Segment(p, {0.64f, 0.28f}, {0.64f, -0.64f})) - 0.06f;
  const std::array<Vec2, 4> beam{Vec2(-0.26f, -0.44f), Vec2(0.70f, -0.70f), Vec2(0.70f, -0.46f), Vec2(-0.26f, -0.20f)};
  return Union(Union(heads, stems), Polygon(p, beam));
}

float Slash(Vec2 p, float halfWidth) { return Capsule(p, {-0.72f, -0.72f}, {0.72f, 0.72f}, halfWidth); }

float Restart(Vec2 p) {
  // The ring leaves 0.75 + 0.35 = 1.1 radians open around the top. The arrowhead is placed from
  // `end` too, so both move together.
  constexpr float radius = 0.54f, end = 3 * Pi / 2 - 0.35f;
  const float ring = Arc(p, {0, 0.04f}, radius, -Pi / 2 + 0.75f, end) - 0.11f;
  // `along` is the derivative of `outward` by angle, the way the ring would run on, so the head
  // points into the gap.
  const Vec2 centre(0, 0.04f), outward(std::cos(end), std::sin(end)), along(-std::sin(end), std::cos(end));
  const Vec2 base = centre + outward * radius;
  const std::array<Vec2, 3> head{base + outward * 0.27f - along * 0.06f, base + along * 0.30f,
                                 base - outward * 0.27f - along * 0.06f};
  return Union(ring, Polygon(p, head) - 0.03f);
}

float Home(Vec2 p) {
  const float roof = Union(Capsule(p, {-0.74f, -0.02f}, {0, -0.70f}, 0.11f), Capsule(p, {0, -0.70f}, {0.74f, -0.02f}, 0.11f));
  const float body = Box(p, {0, 0.30f}, {0.50f, 0.44f}, 0.07f);
  const float door = Box(p, {0, 0.52f}, {0.14f, 0.24f}, 0.04f);
  return Union(roof, Subtract(body, door));
}

float Menu(Vec2 p) {
  // Larger than any distance on the sprite, so the first bar replaces it.
  float d = 1e9f;
  for (float y : {-0.46f, 0.0f, 0.46f}) d = Union(d, Capsule(p, {-0.6f, y}, {0.6f, y}, 0.11f));
  return d;
}

float Share(Vec2 p) {
  const Vec2 top(0.42f, -0.50f), left(-0.44f, 0), bottom(0.42f, 0.50f);
  const float lines = Union(Segment(p, left, top), Segment(p, left, bottom)) - 0.07f;
  return Union(lines, Union(Circle(p, top, 0.21f), Union(Circle(p, left, 0.21f), Circle(p, bottom, 0.21f))));
}

float Trophy(Vec2 p) {
  const float rim = Box(p, {0, -0.52f}, {0.48f, 0.18f}, 0.04f);
  // The lower half of a disc under the rim.
  const float bowl = Intersect(Circle(p, {0, -0.36f}, 0.48f), -0.36f - p.y);
  // The cosine is negative from Pi / 2 to 3 * Pi / 2, which gives the left handle its outer half;
  // the right one mirrors it.
  const float handles = Union(Arc(p, {-0.48f, -0.40f}, 0.2f, Pi / 2, 3 * Pi / 2), Arc(p, {0.48f, -0.40f}, 0.2f, -Pi / 2, Pi / 2)) - 0.06f;
  const float stem = Box(p, {0, 0.28f}, {0.09f, 0.2f}, 0.02f);
  const float base = Box(p, {0, 0.60f}, {0.36f, 0.1f}, 0.04f);
  return Union(Union(Union(rim, bowl), handles), Union(stem, base));
}

// Centre and half height add up to 0.76 for each block, as in 0.30 + 0.46 and 0.54 + 0.22, so they
// share a floor; change both values together.
float Leaderboard(Vec2 p) {
  const float first = Box(p, {0, 0.30f}, {0.25f, 0.46f}, 0.04f);
  const float second = Box(p, {-0.54f, 0.46f}, {0.25f, 0.30f}, 0.04f);
  const float third = Box(p, {0.54f, 0.54f}, {0.25f, 0.22f}, 0.04f);
  const float star = sdf::Star(p, {0, -0.46f}, 0.26f, 0.11f, 5, -Pi / 2);
  return Union(Union(first, second), Union(third, star));
}

float Stats(Vec2 p) {
  float d = Capsule(p, {-0.74f, 0.74f}, {0.74f, 0.74f}, 0.06f);
  const std::array<float, 3> tops{0.12f, -0.22f, -0.62f};
  for (int i = 0; i < 3; ++i) {
    const float x = -0.46f + 0.46f * static_cast<float>(i), top = tops[static_cast<size_t>(i)];
    // Each bar runs from its top down to y = 0.56: a top of -0.22 gives centre 0.17 and half
    // height 0.39.
    d = Union(d, Box(p, {x, (top + 0.56f) / 2}, {0.15f, (0.56f - top) / 2}, 0.05f));
  }
  return d;
}

float Info(Vec2 p) {
  const float letter = Union(Circle(p, {0, -0.40f}, 0.12f), Box(p, {0, 0.20f}, {0.1f, 0.34f}, 0.05f));
  return Subtract(Circle(p, {0, 0}, 0.84f), letter);
}

float Check(Vec2 p) {
  return Union(Capsule(p, {-0.56f, 0.02f}, {-0.16f, 0.42f}, 0.13f), Capsule(p, {-0.16f, 0.42f}, {0.60f, -0.44f}, 0.13f));
}

float Flag(Vec2 p) {
  const float pole = Capsule(p, {-0.52f, -0.74f}, {-0.52f, 0.80f}, 0.07f);
  // The cloth's left edge lies within the pole's thickness, so no gap opens between them.
  const std::array<Vec2, 3> cloth{Vec2(-0.46f, -0.72f), Vec2(0.66f, -0.40f), Vec2(-0.46f, -0.04f)};
  return Union(pole, Polygon(p, cloth) - 0.03f);
}

float Clock(Vec2 p) {
  const float hands = Union(Capsule(p, {0, 0}, {0, -0.44f}, 0.07f), Capsule(p, {0, 0}, {0.30f, 0.14f}, 0.07f));
  return Union(Outline(Circle(p, {0, 0}, 0.72f), 0.09f), hands);
}

}  // namespace qv::icons
