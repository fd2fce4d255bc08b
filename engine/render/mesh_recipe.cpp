/*
 * Turns a recipe, a generator name plus plain numbers, into a mesh. BuildMesh looks the name up in
 * one table of builders, and each builder picks the recipe fields its shape uses, so a field such
 * as size or thickness can mean different things from shape to shape. The name queries read the
 * same table, so a new entry there is known to all of them at once.
 */
#include "engine/render/mesh_recipe.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <sstream>

#include "engine/render/mesh_gen.h"

namespace qv {
namespace {

using Builder = std::function<MeshData(const MeshRecipe&)>;

// Zero or a negative number in a recipe means unset and takes the shape's own default.
int Or(int value, int fallback) { return value > 0 ? value : fallback; }

const std::map<std::string, Builder>& Builders() {
  // Built on the first call and then shared. The map is ordered, so MeshGeneratorNames lists the
  // names alphabetically.
  static const std::map<std::string, Builder> builders = {
      {"box", [](const MeshRecipe& s) { return Box(s.size); }},
      {"roundedBox", [](const MeshRecipe& s) { return RoundedBox(s.size, s.thickness, Or(s.segments, 4)); }},
      {"ramp", [](const MeshRecipe& s) { return Ramp(s.size); }},
      {"curve",
       [](const MeshRecipe& s) {
         // Without a segment count, the number follows from the curve's radius and size.z instead
         // of being a fixed default.
         return CurvedBox(s.radius, s.size, Or(s.segments, CurveSegments(s.radius, s.size.z)));
       }},
      {"plane", [](const MeshRecipe& s) { return Plane(s.size.x, s.size.z, Or(s.segments, 1), Or(s.segments, 1)); }},
      {"quad", [](const MeshRecipe& s) { return Quad(s.size.x, s.size.y); }},
      {"cylinder", [](const MeshRecipe& s) { return Cylinder(s.radius, s.height, Or(s.segments, 24)); }},
      {"cone", [](const MeshRecipe& s) { return Cone(s.radius, s.height, Or(s.segments, 24)); }},
      {"capsule", [](const MeshRecipe& s) { return Capsule(s.radius, std::max(s.height, 2 * s.radius), Or(s.segments, 24)); }},
      {"sphere", [](const MeshRecipe& s) { return Sphere(s.radius, Or(s.segments, 32) / 2, Or(s.segments, 32)); }},
      {"ball", [](const MeshRecipe& s) { return Ball(s.radius, Or(s.segments, 48) / 2, Or(s.segments, 48)); }},
      {"torus", [](const MeshRecipe& s) { return Torus(s.radius, s.thickness, Or(s.segments, 32)); }},
      {"star", [](const MeshRecipe& s) { return Star(s.radius, s.innerRadius, s.thickness); }},
      {"chevron", [](const MeshRecipe& s) { return Chevron(s.size.x, s.size.z, s.thickness, s.size.y); }},
      {"fanBlades", [](const MeshRecipe& s) { return FanBlades(s.radius); }},
      {"bollard", [](const MeshRecipe& s) { return Bollard(s.radius, s.height, Or(s.segments, 20)); }},
      {"barrel", [](const MeshRecipe& s) { return Barrel(s.radius, s.height, Or(s.segments, 24)); }},
      {"button", [](const MeshRecipe& s) { return Button(s.radius, s.height, Color(1, 1, 1), Or(s.segments, 24)); }},
      {"laserBeam", [](const MeshRecipe& s) { return LaserBeam(s.size.x, s.thickness); }},
      {"securityCamera", [](const MeshRecipe& s) { return SecurityCameraHead(s.size.z); }},
      {"arch", [](const MeshRecipe& s) { return Arch(s.size.x, s.size.y, s.thickness, s.size.z, Or(s.segments, 24)); }},
      {"basket", [](const MeshRecipe&) { return Basket(); }},
      {"mountains",
       [](const MeshRecipe& s) {
         BackdropShape shape;
         shape.innerRadius = s.radius;
         // Keeps the outer edge at least 1 beyond the inner one, even when size.x is small or left
         // unset.
         shape.outerRadius = std::max(s.size.x, s.radius + 1);
         shape.peakHeight = s.height;
         shape.seed = static_cast<std::uint32_t>(s.seed);
         // Otherwise the default that BackdropShape itself holds stays in force.
         if (s.segments > 0) shape.segments = s.segments;
         return Backdrop(shape);
       }},
      {"canyon",
       [](const MeshRecipe& s) {
         BackdropShape shape;
         shape.style = BackdropStyle::Canyon;
         shape.innerRadius = s.radius;
         // The same lower limit as for the mountains: a radius of 50 with size.x 20 gives an outer
         // radius of 51.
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

// Any field that affects a builder's result must be part of the key, or two different meshes would
// share one. The separators keep neighbouring numbers apart, so 1 and 23 do not read like 12 and
// 3.
std::string MeshRecipe::Key() const {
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

// Returns nothing and fills `error` when the name is unknown or a curve's size does not fit; on
// success `error` is left as it was.
std::optional<MeshData> BuildMesh(const MeshRecipe& recipe, std::string& error) {
  auto it = Builders().find(recipe.mesh);
  if (it == Builders().end()) {
    error = "unknown mesh \"" + recipe.mesh + "\"";
    return std::nullopt;
  }
  // A curve's inner edge must stay on its own side of the circle's centre.
  if (recipe.mesh == "curve" && !(std::abs(recipe.radius) > recipe.size.x / 2)) {
    error = "a curve needs a radius larger than half its width";
    return std::nullopt;
  }
  return it->second(recipe);
}

}  // namespace qv
