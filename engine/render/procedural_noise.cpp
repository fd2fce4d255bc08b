/*
 * Each noise value starts from integer lattice coordinates hashed with a seed, so equal arguments
 * give equal results and no state is kept between calls. The value noises blend the random numbers
 * at the corners around a point, and the fractal sums stack those noises at rising frequency. The
 * cellular noise instead measures distances to one jittered point per cell. The 2D forms wrap the
 * lattice coordinates before hashing, which makes opposite edges meet.
 */
#include "engine/render/procedural_noise.h"

#include <algorithm>
#include <cmath>

namespace qv::noise {
namespace {

// Slope and curvature are both zero at t = 0 and t = 1, so neighbouring cells join without a
// crease.
float Smooth(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

int Wrap(int i, int period) {
  // The C++ remainder keeps the sign of i: with period 4, -1 gives m = -1, which is lifted to 3. A
  // period of zero or less means no wrapping.
  if (period <= 0) return i;
  const int m = i % period;
  return m < 0 ? m + period : m;
}

float Mix(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

std::uint32_t Hash(int x, int y, int z, std::uint32_t seed) {
  // Cheap on purpose: the skins call it millions of times at start-up.
  std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8DA6B343u ^ static_cast<std::uint32_t>(y) * 0xD8163841u ^
                    static_cast<std::uint32_t>(z) * 0xCB1AB31Fu ^ seed * 0x9E3779B9u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}

float Random(int x, int y, int z, std::uint32_t seed) {
  // Keeps the top 24 bits, which a float holds exactly, so the result stays below 1: at most
  // 16777215 / 16777216.
  return static_cast<float>(Hash(x, y, z, seed) >> 8) / static_cast<float>(1u << 24);
}

float Value2(Vec2 p, Period period, std::uint32_t seed) {
  const float fx = std::floor(p.x), fy = std::floor(p.y);
  const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
  const float tx = Smooth(p.x - fx), ty = Smooth(p.y - fy);
  auto corner = [&](int dx, int dy) { return Random(Wrap(x0 + dx, period.x), Wrap(y0 + dy, period.y), 0, seed); };
  return Mix(Mix(corner(0, 0), corner(1, 0), tx), Mix(corner(0, 1), corner(1, 1), tx), ty);
}

float Value3(Vec3 p, std::uint32_t seed) {
  const Vec3 f = glm::floor(p);
  const int x0 = static_cast<int>(f.x), y0 = static_cast<int>(f.y), z0 = static_cast<int>(f.z);
  const Vec3 t(Smooth(p.x - f.x), Smooth(p.y - f.y), Smooth(p.z - f.z));
  auto plane = [&](int dz) {
    const float a = Mix(Random(x0, y0, z0 + dz, seed), Random(x0 + 1, y0, z0 + dz, seed), t.x);
    const float b = Mix(Random(x0, y0 + 1, z0 + dz, seed), Random(x0 + 1, y0 + 1, z0 + dz, seed), t.x);
    return Mix(a, b, t.y);
  };
  return Mix(plane(0), plane(1), t.z);
}

float Fractal2(Vec2 p, Period period, int octaves, std::uint32_t seed) {
  float sum = 0, amplitude = 1, total = 0;
  for (int i = 0; i < octaves; ++i) {
    // Each octave gets its own seed; with a shared one, lattice points such as the origin would
    // repeat the same value in every octave.
    sum += Value2(p, period, seed + static_cast<std::uint32_t>(i) * 101u) * amplitude;
    total += amplitude;
    amplitude *= 0.5f;
    p *= 2.0f;
    period = period.Doubled();
  }
  // Dividing by the summed weights keeps the range: three octaves weigh 1 + 0.5 + 0.25 = 1.75.
  // With no octaves the result is 0.
  return total > 0 ? sum / total : 0;
}

float Fractal3(Vec3 p, int octaves, std::uint32_t seed) {
  float sum = 0, amplitude = 1, total = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += Value3(p, seed + static_cast<std::uint32_t>(i) * 101u) * amplitude;
    total += amplitude;
    amplitude *= 0.5f;
    p *= 2.0f;
  }
  return total > 0 ? sum / total : 0;
}

float Cellular2(Vec2 p, Period period, std::uint32_t seed, float* second) {
  const int cx = static_cast<int>(std::floor(p.x)), cy = static_cast<int>(std::floor(p.y));
  float nearest = 1e9f, next = 1e9f;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const int x = cx + dx, y = cy + dy;
      const int wx = Wrap(x, period.x), wy = Wrap(y, period.y);
      // The jitter comes from the wrapped cell, the position from the unwrapped one: with period
      // 4, cell -1 borrows the jitter of cell 3 but stays beside cell 0, so distances carry across
      // the seam.
      const Vec2 point(static_cast<float>(x) + Random(wx, wy, 1, seed), static_cast<float>(y) + Random(wx, wy, 2, seed));
      const float d = glm::length(point - p);
      if (d < nearest) {
        next = nearest;
        nearest = d;
      } else {
        next = std::min(next, d);
      }
    }
  }
  if (second) *second = next;
  return nearest;
}

}  // namespace qv::noise
