#pragma once
// Signed distances to 2D shapes: negative inside, positive outside, in the
// units of the point given. Shapes painted from distances get edges that are
// anti-aliased at any size, and they combine with min / max into icons.

#include <span>

#include "engine/core/math.h"

namespace qv::sdf {

float Circle(Vec2 p, Vec2 centre, float radius);
// Axis-aligned box with corners rounded by `radius` (inside the half size).
float RoundedBox(Vec2 p, Vec2 centre, Vec2 halfSize, float radius);
// Distance to the segment a-b; subtract a half width for a capsule.
float Segment(Vec2 p, Vec2 a, Vec2 b);
float Capsule(Vec2 p, Vec2 a, Vec2 b, float radius);
// Any simple polygon, either winding.
float Polygon(Vec2 p, std::span<const Vec2> points);
// Distance to a circular arc from `startAngle` to `endAngle` (radians,
// counter-clockwise in a y-down picture means clockwise on screen).
float Arc(Vec2 p, Vec2 centre, float radius, float startAngle, float endAngle);
// A star with `points` tips on `outerRadius`, inner corners on `innerRadius`,
// the first tip pointing at `angle` (radians).
float Star(Vec2 p, Vec2 centre, float outerRadius, float innerRadius, int points, float angle);
// Ellipse (approximate distance, exact on the outline).
float Ellipse(Vec2 p, Vec2 centre, Vec2 radii);

inline float Union(float a, float b) { return a < b ? a : b; }
inline float Intersect(float a, float b) { return a > b ? a : b; }
inline float Subtract(float a, float b) { return Intersect(a, -b); }
// A band of `halfWidth` around the outline of a shape.
inline float Outline(float distance, float halfWidth) { return (distance < 0 ? -distance : distance) - halfWidth; }

Vec2 Rotate(Vec2 p, float angle);

// Share of a pixel covered by a shape whose edge lies `distance` pixels away:
// a one-pixel box filter across the edge.
float Coverage(float distance);

}  // namespace qv::sdf
