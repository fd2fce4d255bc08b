// Skins of the fun balls: beach ball, bowling, eight ball, neon, metal, planet.

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/ball_skin_library.h"
#include "engine/render/procedural_noise.h"
#include "engine/render/signed_distance.h"

namespace qv::skins {
namespace {

float Longitude(Vec3 d) { return std::atan2(d.z, d.x); }

// Angle between `d` and the pole (±y) nearest to it.
float PoleAngle(Vec3 d) { return std::acos(std::clamp(std::abs(d.y), 0.0f, 1.0f)); }

}  // namespace

Color BeachBall(const SpherePoint& p) {
  const Vec3 d = p.direction;
  static const std::array<Color, 6> gores{Color::FromHex(0xE8383D), Color::FromHex(0xF7F7F2),
                                          Color::FromHex(0x2F7BE0), Color::FromHex(0xF5C518),
                                          Color::FromHex(0xF7F7F2), Color::FromHex(0x35B36A)};
  // Half a gore of turn keeps a colour edge off the texture wrap.
  const float turns = (Longitude(d) / (2 * Pi) + 1) * 6 + 0.5f;
  // Adding a whole turn first keeps `turns` positive, so the remainder is a valid index. The two
  // sides of the wrap agree: longitude -Pi gives 3.5 and Pi gives 9.5, both gore 3.
  const int gore = static_cast<int>(std::floor(turns)) % 6;
  const float t = turns - std::floor(turns);
  const float ring = std::sqrt(d.x * d.x + d.z * d.z);
  // Turns the fraction of a gore into an approximate angle on the sphere. A gore is Pi / 3 wide at
  // the equator and narrows with `ring`, so the blend keeps its width towards the poles.
  const float edge = std::min(t, 1 - t) * (2 * Pi / 6) * ring;
  // The nearer boundary decides the neighbour; adding 5 steps back one without going negative, so
  // gore 0 gets 5.
  const int neighbour = (gore + (t < 0.5f ? 5 : 1)) % 6;
  // Half of the neighbour's colour right on the boundary, none a pixel away.
  const float blend = std::clamp(0.5f - edge / p.pixelAngle, 0.0f, 0.5f);
  Color colour = Over(gores[static_cast<size_t>(gore)], gores[static_cast<size_t>(neighbour)], blend);
  const float pole = PoleAngle(d);
  const Color cap = Color::FromHex(0xF7F7F2);
  colour = Over(colour, cap, sphere::Inside(pole - 0.26f, p.pixelAngle));
  colour = Over(colour, Color::FromHex(0xC9C9C2), sphere::Band(std::abs(pole - 0.26f), 0.006f, p.pixelAngle));
  return Over(colour, Color::FromHex(0xDADAD2), sphere::Inside(pole - 0.05f, p.pixelAngle));
}

Color Bowling(const SpherePoint& p) {
  const Vec3 d = p.direction;
  // Marbled resin: bands of a warped field, like poured swirls of two colours.
  const float warp = noise::Fractal3(d * 1.4f, 3, 21);
  const float field = noise::Fractal3(d * 1.1f + Vec3(warp * 2.2f), 3, 22);
  const float bands = 0.5f + 0.5f * std::sin(field * 26.0f);
  Color colour = Lerp(Color::FromHex(0x1B1F6E), Color::FromHex(0x8A2BB8), SmoothStep(0.25f, 0.85f, bands));
  const float pearl = SmoothStep(0.9f, 1.0f, bands) * SmoothStep(0.45f, 0.6f, warp);
  colour = Over(colour, Color::FromHex(0xC9B6FF), 0.5f * pearl);
  // Thumb hole below two finger holes.
  const Vec3 grip = glm::normalize(Vec3(0.0f, 0.45f, 1.0f));
  const Vec2 q = sphere::TangentCoordinates(d, grip, Vec3(0, 1, 0));
  // x and y place the hole's centre on the tangent plane, z is its radius.
  const std::array<Vec3, 3> holes{Vec3(0, -0.30f, 0.14f), Vec3(-0.16f, 0.17f, 0.11f), Vec3(0.16f, 0.17f, 0.11f)};
  for (const Vec3& hole : holes) {
    const float distance = glm::length(q - Vec2(hole.x, hole.y)) - hole.z;
    // 0 at the rim and outside, 1 at the centre. The square root below darkens fast near the rim:
    // a quarter of the way in is already half dark.
    const float depth = std::clamp(-distance / hole.z, 0.0f, 1.0f);
    const Color inside = Lerp(Color::FromHex(0x2A2440), Color::FromHex(0x050508), std::sqrt(depth));
    colour = Over(colour, Color::FromHex(0xB8B4D0), sphere::Band(std::abs(distance), 0.006f, p.pixelAngle) * 0.7f);
    colour = Over(colour, inside, sphere::Inside(distance + 0.006f, p.pixelAngle));
  }
  return colour;
}

Color EightBall(const SpherePoint& p) {
  const Vec3 d = p.direction;
  Color colour = Scaled(Color::FromHex(0x141416), 0.95f + 0.1f * noise::Value3(d * 6.0f, 31));
  const Vec2 q = sphere::TangentCoordinates(d, Vec3(0, 0, 1), Vec3(0, 1, 0));
  colour = Over(colour, Color::FromHex(0xF8F8F4), sphere::Inside(glm::length(q) - 0.42f, p.pixelAngle));
  // The figure eight: a smaller loop standing on a larger one.
  const float top = sdf::Outline(sdf::Ellipse(q, Vec2(0, 0.105f), Vec2(0.078f, 0.070f)), 0.028f);
  const float bottom = sdf::Outline(sdf::Ellipse(q, Vec2(0, -0.085f), Vec2(0.098f, 0.090f)), 0.030f);
  return Over(colour, Color::FromHex(0x141416), sphere::Inside(sdf::Union(top, bottom), p.pixelAngle));
}

Color Neon(const SpherePoint& p) {
  const Vec3 d = p.direction;
  const float latitude = std::asin(std::clamp(d.y, -1.0f, 1.0f));
  const float longitude = Longitude(d);
  const float step = Pi / 6;
  // Distance to the nearest multiple of 30 degrees: latitude 40 snaps to 30 and leaves 10.
  const float latitudeLine = std::abs(latitude - std::round(latitude / step) * step);
  const float ring = std::sqrt(d.x * d.x + d.z * d.z);
  // Scaling by `ring` turns a longitude difference into distance on the sphere; without it the
  // meridians would thin out towards the poles.
  const float meridian = std::abs(longitude - std::round(longitude / step) * step) * ring;
  auto glow = [&](float distance, float core) {
    return sphere::Band(distance, core, p.pixelAngle) + 0.55f * std::exp(-distance / 0.035f);
  };
  const Color cyan = Color::FromHex(0x2EF2FF), magenta = Color::FromHex(0xFF3CCB);
  // Within half a step the nearest line is the equator itself, so only that line is boosted.
  const float equator = std::abs(latitude) < step / 2 ? 1.6f : 1.0f;
  const float lines = glow(latitudeLine, 0.008f) * equator;
  const float meridians = glow(meridian, 0.006f);
  Color colour = Color::FromHex(0x140A2A);
  // Light is added rather than painted over, so crossings grow brighter; the sums can pass 1 and
  // are capped at the return.
  colour.r += magenta.r * lines * 0.9f + cyan.r * meridians * 0.8f;
  colour.g += magenta.g * lines * 0.9f + cyan.g * meridians * 0.8f;
  colour.b += magenta.b * lines * 0.9f + cyan.b * meridians * 0.8f;
  const float hot = std::min(1.0f, sphere::Band(latitudeLine, 0.003f, p.pixelAngle) +
                                       sphere::Band(meridian, 0.002f, p.pixelAngle));
  colour = Over(colour, Color(1, 1, 1), 0.7f * hot);
  return {std::min(colour.r, 1.0f), std::min(colour.g, 1.0f), std::min(colour.b, 1.0f), 1};
}

Color Metal(const SpherePoint& p) {
  const Vec3 d = p.direction;
  // Brushed around the vertical axis: fine streaks along each latitude.
  const float polar = std::acos(std::clamp(d.y, -1.0f, 1.0f));
  // Polar angle is scaled far more than x and z, so the noise changes quickly from pole to pole
  // and slowly around.
  const float streak = noise::Value3(Vec3(d.x * 3, polar * 140, d.z * 3), 41);
  const float cloud = noise::Fractal3(d * 2.5f, 3, 42);
  Color colour = Scaled(Color::FromHex(0xB0BAC6), 0.76f + 0.26f * streak + 0.22f * (cloud - 0.5f));
  // Grooves along the three great circles of the axes, rivets where they cross.
  const float groove = std::min({std::abs(std::asin(std::clamp(d.x, -1.0f, 1.0f))),
                                 std::abs(std::asin(std::clamp(d.y, -1.0f, 1.0f))),
                                 std::abs(std::asin(std::clamp(d.z, -1.0f, 1.0f)))});
  // The light lip goes down first, so the dark groove covers its inner part and leaves a bright
  // edge.
  colour = Over(colour, Color::FromHex(0xDDE3EA), sphere::Band(groove - 0.013f, 0.003f, p.pixelAngle) * 0.8f);
  colour = Over(colour, Color::FromHex(0x4A5159), sphere::Band(groove, 0.010f, p.pixelAngle));
  const Vec3 a = glm::abs(d);
  // The largest component is the cosine of the angle to the nearest axis, so all six crossings are
  // tested at once.
  const float rivet = std::acos(std::clamp(std::max({a.x, a.y, a.z}), 0.0f, 1.0f));
  // Shades from 1.05 at the centre to about 0.95 at the head's edge, 0.048 out.
  const Color head = Scaled(Color::FromHex(0xC7CDD4), 1.05f - 2.0f * rivet);
  colour = Over(colour, Color::FromHex(0x3C424A), sphere::Inside(rivet - 0.060f, p.pixelAngle));
  return Over(colour, head, sphere::Inside(rivet - 0.048f, p.pixelAngle));
}

Color Planet(const SpherePoint& p) {
  const Vec3 d = p.direction;
  const float land = noise::Fractal3(d * 1.8f + Vec3(3.1f, 0.7f, 5.3f), 5, 51);
  const float coast = 0.54f;
  Color colour;
  if (land < coast) {
    colour = Lerp(Color::FromHex(0x163F86), Color::FromHex(0x2F8FD0), SmoothStep(coast - 0.12f, coast, land));
  } else {
    // The latitude term adds 0.35 at the equator, reaches zero near |y| = 0.45 and falls to -0.42
    // at the poles, so dry land favours low latitudes.
    const float dry = noise::Fractal3(d * 4.0f, 3, 52) + 0.35f * (1 - std::abs(d.y) * 2.2f);
    colour = Lerp(Color::FromHex(0x3E8E3A), Color::FromHex(0xC8A565), SmoothStep(0.55f, 0.8f, dry));
    colour = Scaled(colour, 0.9f + 0.25f * SmoothStep(coast, coast + 0.2f, land));
  }
  // Ragged caps that always close over the poles.
  const float ice = std::abs(d.y) + 0.16f * (noise::Fractal3(d * 5.0f, 4, 53) - 0.5f);
  colour = Over(colour, Color::FromHex(0xF2F7FA), SmoothStep(0.90f, 0.915f, ice));
  // Scaling y more than x and z flattens the clouds into bands along the latitudes.
  const float clouds = noise::Fractal3(Vec3(d.x * 3, d.y * 7, d.z * 3), 4, 54);
  return Over(colour, Color(1, 1, 1), 0.85f * SmoothStep(0.58f, 0.75f, clouds));
}

}  // namespace qv::skins
