/*
 * Fills a name-to-material map with the built-in looks and answers lookups by name. The
 * constructor runs DefineBuiltIns, so a library starts out filled, and entries go in through
 * Define. Get and Has rely on Find, which may add a ball material on its first request; that is
 * why none of the three is const.
 */
#include "engine/render/material_library.h"

#include "engine/render/ball_skins.h"

namespace qv {
namespace {

Material Lit(std::string name, unsigned rgb, std::string texture = {}, Vec2 tiling = {1, 1}) {
  Material m;
  m.name = std::move(name);
  m.color = Color::FromHex(rgb);
  m.texture = std::move(texture);
  m.tiling = tiling;
  // rfind at position 0 tests only the start of the string. Surface textures are mapped by
  // position, while ball and sprite textures keep the mesh's uvs.
  m.surfaceUv = !m.texture.empty() && m.texture.rfind("surface:", 0) == 0;
  return m;
}

Material Glow(std::string name, unsigned rgb, std::string texture, BlendMode blend) {
  Material m;
  m.name = std::move(name);
  m.color = Color::FromHex(rgb);
  m.texture = std::move(texture);
  m.lit = false;
  m.blend = blend;
  m.doubleSided = true;
  return m;
}

}  // namespace

MaterialLibrary::MaterialLibrary() { DefineBuiltIns(); }

MaterialLibrary& MaterialLibrary::Global() {
  static MaterialLibrary library;
  return library;
}

void MaterialLibrary::DefineBuiltIns() {
  Define(Lit("default", 0xFFFFFF));
  // Course, episode 1: warm stone tiles on top, darker sides, thin trims.
  Define(Lit("road", 0xECE4D6, "surface:Tiles", {0.5f, 0.5f}));
  // At 0.5 repeats per metre the texture spans two metres; at 0.25 it spans four.
  Define(Lit("roadSide", 0xA99F90, "surface:Tiles", {0.5f, 0.5f}));
  Define(Lit("trim", 0xF7F3EC));
  // Course, episode 2: sandstone. The texture carries the sand's own colour
  // (about #D39D65 on average), so the top is left untinted and the sides
  // are darkened towards #9C6A3C.
  Define(Lit("canyonRoad", 0xFFFFFF, "surface:Sandstone", {0.25f, 0.25f}));
  // The tint multiplies the texture: for red, 0xBC times 0xD3 is 188 * 211 / 255, about 156 or
  // 0x9C, as aimed for above.
  Define(Lit("canyonSide", 0xBCAC97, "surface:Sandstone", {0.25f, 0.25f}));
  Define(Lit("wood", 0xFFFFFF, "surface:Wood", {0.5f, 0.5f}));
  Define(Lit("metal", 0xFFFFFF, "surface:Metal", {0.5f, 0.5f}));
  Define(Lit("hazard", 0xFFFFFF, "surface:Hazard", {0.5f, 0.5f}));
  Define(Lit("grass", 0xFFFFFF, "surface:Grass", {0.25f, 0.25f}));
  Define(Lit("rock", 0xFFFFFF, "surface:Rock", {0.25f, 0.25f}));
  Define(Lit("checker", 0xFFFFFF, "surface:Checker", {1, 1}));
  Define(Lit("chevrons", 0xFFFFFF, "surface:Chevrons", {1, 1}));
  Define(Lit("jumpPad", 0xFF8A00));
  Define(Lit("magnetRed", 0xE63946));
  Define(Lit("magnetBlue", 0x2E86DE));
  Define(Lit("fan", 0x9AA3AD));

  Material vertex = Lit("vertexColor", 0xFFFFFF);
  vertex.vertexColor = true;
  Define(vertex);
  Material backdrop = vertex;
  // The copy needs its own name before Define, which uses the name as key, or it would replace
  // "vertexColor".
  backdrop.name = "backdrop";
  // The distant ring fades into the haze but keeps its silhouette.
  backdrop.fogAmount = 0.45f;
  Define(backdrop);

  Material star = Lit("star", 0xFFC83D);
  star.specular = 0.6f;
  star.shininess = 24;
  star.emission = 0.35f;
  Define(star);
  Material checkpoint = Lit("checkpoint", 0x35D3DE);
  checkpoint.emission = 0.35f;
  checkpoint.specular = 0.4f;
  Define(checkpoint);

  // Set up without Glow, so it stays lit and single-sided, unlike the other additive materials
  // here.
  Material shine;
  shine.name = "ballShine";
  shine.color = Color(1, 1, 1, 0);
  shine.blend = BlendMode::Additive;
  shine.specular = 0.55f;
  shine.shininess = 40;
  Define(shine);

  Define(Glow("halo", 0xFFD66B, "sprite:Halo", BlendMode::Additive));
  Define(Glow("laser", 0xFF3B6B, "", BlendMode::Additive));
  Define(Glow("particle", 0xFFFFFF, "sprite:Halo", BlendMode::Additive));
  Material shadow = Glow("shadow", 0x000000, "sprite:BlobShadow", BlendMode::Transparent);
  shadow.color.a = 0.45f;
  Define(shadow);
  Material glass = Lit("glass", 0xBFE6FF);
  glass.color.a = 0.35f;
  glass.blend = BlendMode::Transparent;
  glass.specular = 0.8f;
  Define(glass);
  Material unlit = Glow("unlit", 0xFFFFFF, "", BlendMode::Opaque);
  unlit.doubleSided = false;
  Define(unlit);
}

// Replacing assigns into the existing map node, so pointers handed out by Find stay valid and show
// the new values.
void MaterialLibrary::Define(const Material& material) { materials_[material.name] = material; }

const Material* MaterialLibrary::Find(std::string_view name) {
  auto it = materials_.find(name);
  if (it != materials_.end()) return &it->second;
  constexpr std::string_view ballPrefix = "ball:";
  // The prefix is tested first, since the second substr would throw on a name shorter than it. An
  // unknown skin is not stored and ends in null.
  if (name.substr(0, ballPrefix.size()) == ballPrefix && HasBallSkin(name.substr(ballPrefix.size()))) {
    Material ball = Lit(std::string(name), 0xFFFFFF, std::string(name));
    ball.specular = 0.08f;
    ball.shininess = 12;
    Define(ball);
    // Points at the stored copy, as `ball` ends with this block.
    return &materials_.find(name)->second;
  }
  return nullptr;
}

const Material& MaterialLibrary::Get(std::string_view name) {
  if (const Material* m = Find(name)) return *m;
  // Present in any library: the constructor defines it and nothing removes entries.
  return materials_.find("default")->second;
}

bool MaterialLibrary::Has(std::string_view name) { return Find(name) != nullptr; }

// Sorted by name, as the map is; a ball skin is listed only once it has been looked up or defined.
std::vector<std::string> MaterialLibrary::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, material] : materials_) names.push_back(name);
  return names;
}

}  // namespace qv
