#pragma once
// Deterministic value noise for the texture generators: 2D noise that can
// wrap (so surfaces tile) and 3D noise sampled on the ball's sphere (so skins
// have no seam where the texture wraps).

#include <cstdint>

#include "engine/core/math.h"

namespace qv::noise {

// Well-mixed 32-bit hash of a lattice point.
std::uint32_t Hash(int x, int y, int z, std::uint32_t seed);
// Hash mapped to 0 .. 1.
float Random(int x, int y, int z, std::uint32_t seed);

// Lattice wrap of the 2D noises: with a count > 0 the lattice repeats every
// that many cells along the axis, so noise over 0 .. count tiles.
struct Period {
  int x = 0, y = 0;
  Period Doubled() const { return {x * 2, y * 2}; }
};

// Smooth noise in 0 .. 1 on a unit lattice.
float Value2(Vec2 p, Period period, std::uint32_t seed);
float Value3(Vec3 p, std::uint32_t seed);

// Sums of octaves, each of double frequency and half amplitude, in 0 .. 1.
// The 2D form doubles the period per octave, so it stays tileable.
float Fractal2(Vec2 p, Period period, int octaves, std::uint32_t seed);
float Fractal3(Vec3 p, int octaves, std::uint32_t seed);

// Distance to the nearest jittered cell point (Worley noise), in cells,
// tileable like Value2. `second` receives the distance to the next nearest.
float Cellular2(Vec2 p, Period period, std::uint32_t seed, float* second = nullptr);

}  // namespace qv::noise
