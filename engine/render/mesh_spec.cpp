/*
 * Turns a named set of parameters into geometry through one table of generators, keyed by name.
 * BuildMesh, HasMeshGenerator and MeshGeneratorNames all read that table, so a new entry there is
 * enough to make a generator known to all three. Key flattens the same parameters into text for
 * comparing specs.
 */
#include "engine/render/mesh_spec.h"

#include <algorithm>
#include <functional>
#include <map>
#include <sstream>

#include "engine/render/mesh_gen.h"

namespace qv {
namespace {

using Builder = std::function<MeshData(const MeshSpec&)>;

// Zero and negative counts both take the fallback.
int Or(int value, int fallback) { return value > 0 ? value : fallback; }

const std::map<std::string, Builder>& Builders() {
  // Built on the first call and shared afterwards. Sphere and ball halve the segment count for
  // their second argument, so the sphere's default gives 16 and 32. A capsule's height is raised
  // to at least its diameter: radius 0.5 with height 0.8 builds 1.0.
  static const std::map<std::string, Builder> builders = {
      {"box", [](const MeshSpec& s) { return Box(s.size); }},
      {"roundedBox", [](const MeshSpec& s) { return RoundedBox(s.size, s.thickness, Or(s.segments, 4)); }},
      {"ramp", [](const MeshSpec& s) { return Ramp(s.size); }},
      {"plane", [](const MeshSpec& s) { return Plane(s.size.x, s.size.z, Or(s.segments, 1), Or(s.segments, 1)); }},
      {"quad", [](const MeshSpec& s) { return Quad(s.size.x, s.size.y); }},
      {"cylinder", [](const MeshSpec& s) { return Cylinder(s.radius, s.height, Or(s.segments, 24)); }},
      {"cone", [](const MeshSpec& s) { return Cone(s.radius, s.height, Or(s.segments, 24)); }},
      {"capsule", [](const MeshSpec& s) { return Capsule(s.radius, std::max(s.height, 2 * s.radius), Or(s.segments, 24)); }},
      {"sphere", [](const MeshSpec& s) { return Sphere(s.radius, Or(s.segments, 32) / 2, Or(s.segments, 32)); }},
      {"ball", [](const MeshSpec& s) { return Ball(s.radius, Or(s.segments, 48) / 2, Or(s.segments, 48)); }},
      {"torus", [](const MeshSpec& s) { return Torus(s.radius, s.thickness, Or(s.segments, 32)); }},
      {"star", [](const MeshSpec& s) { return Star(s.radius, s.innerRadius, s.thickness); }},
      {"chevron", [](const MeshSpec& s) { return Chevron(s.size.x, s.size.z, s.thickness, s.size.y); }},
      {"fanBlades", [](const MeshSpec& s) { return FanBlades(s.radius); }},
      {"bollard", [](const MeshSpec& s) { return Bollard(s.radius, s.height, Or(s.segments, 20)); }},
      {"barrel", [](const MeshSpec& s) { return Barrel(s.radius, s.height, Or(s.segments, 24)); }},
      {"button", [](const MeshSpec& s) { return Button(s.radius, s.height, Color(1, 1, 1), Or(s.segments, 24)); }},
      {"laserBeam", [](const MeshSpec& s) { return LaserBeam(s.size.x, s.thickness); }},
      {"securityCamera", [](const MeshSpec& s) { return SecurityCameraHead(s.size.z); }},
      {"arch", [](const MeshSpec& s) { return Arch(s.size.x, s.size.y, s.thickness, s.size.z, Or(s.segments, 24)); }},
      {"basket", [](const MeshSpec&) { return Basket(); }},
      {"mountains",
       [](const MeshSpec& s) {
         BackdropShape shape;
         shape.innerRadius = s.radius;
         // Keeps the outer edge at least one unit beyond the inner one: radius 60 with size.x 1
         // gives 61.
         shape.outerRadius = std::max(s.size.x, s.radius + 1);
         shape.peakHeight = s.height;
         shape.seed = static_cast<std::uint32_t>(s.seed);
         // Zero leaves the count that BackdropShape itself starts with, so no fallback is repeated
         // here.
         if (s.segments > 0) shape.segments = s.segments;
         return Backdrop(shape);
       }},
      {"canyon",
       [](const MeshSpec& s) {
         BackdropShape shape;
         shape.style = BackdropStyle::Canyon;
         shape.innerRadius = s.radius;
         shape.outerRadius = std::max(s.size.x, s.radius + 1);
         shape.peakHeight = s.height;
         shape.seed = static_cast<std::uint32_t>(s.seed);
         if (s.segments > 0) shape.segments = s.segments;
         return Backdrop(shape);
       }},
  };
  return builders;
}

}  // namespace

// Every parameter goes in, even those the generator ignores, so two boxes differing only in seed
// get different keys. The separators keep neighbours apart: without them 1 and 11 would read like
// 11 and 1.
std::string MeshSpec::Key() const {
  std::ostringstream key;
  key << mesh << '|' << size.x << ',' << size.y << ',' << size.z << '|' << radius << '|' << height << '|'
      << thickness << '|' << innerRadius << '|' << segments << '|' << seed;
  return key.str();
}

std::vector<std::string> MeshGeneratorNames() {
  std::vector<std::string> names;
  for (const auto& [name, builder] : Builders()) names.push_back(name);
  return names;
}

bool HasMeshGenerator(const std::string& name) { return Builders().count(name) != 0; }

std::optional<MeshData> BuildMesh(const MeshSpec& spec, std::string& error) {
  // The match is exact, case included, and `error` is left alone on success.
  auto it = Builders().find(spec.mesh);
  if (it == Builders().end()) {
    error = "unknown mesh \"" + spec.mesh + "\"";
    return std::nullopt;
  }
  return it->second(spec);
}

}  // namespace qv
