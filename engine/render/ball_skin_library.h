#pragma once
// The individual skin functions behind MakeBallSkin: each gives the colour of
// the ball's surface in one direction. Internal to the skin generator.

#include "engine/render/sphere_painter.h"

namespace qv::skins {

Color Basketball(const SpherePoint& point);
Color Football(const SpherePoint& point);
Color Tennis(const SpherePoint& point);
Color Volleyball(const SpherePoint& point);
Color Baseball(const SpherePoint& point);
Color Golf(const SpherePoint& point);

Color BeachBall(const SpherePoint& point);
Color Bowling(const SpherePoint& point);
Color EightBall(const SpherePoint& point);
Color Neon(const SpherePoint& point);
Color Metal(const SpherePoint& point);
Color Planet(const SpherePoint& point);

// Shared helpers.
Color Scaled(const Color& color, float factor);
Color Over(const Color& base, const Color& paint, float coverage);
float SmoothStep(float edge0, float edge1, float x);

}  // namespace qv::skins
