#pragma once
// How a surface is drawn: colour, an optional generated texture, vertex
// colours, lighting, blending and fog. Materials are plain values kept by
// name in the MaterialLibrary; renderers refer to them by that name.

#include <string>

#include "engine/core/math.h"

namespace qv {

enum class BlendMode { Opaque, Transparent, Additive };

struct Material {
  std::string name;
  Color color{1, 1, 1, 1};
  // A generated texture: "surface:Tiles" (surface_textures.h), "ball:Football"
  // (ball_skins.h), "sprite:Halo" (ui_sprites.h); empty for none.
  std::string texture;
  // Texture repeats per unit of uv (per metre with surfaceUv).
  Vec2 tiling{1, 1};
  // Map the texture by the object's scaled position instead of the mesh's uvs.
  bool surfaceUv = false;
  bool vertexColor = false;
  bool lit = true;
  BlendMode blend = BlendMode::Opaque;
  // Highlight strength (0 none) and tightness of the sun's reflection.
  float specular = 0;
  float shininess = 32;
  // Share of the colour added regardless of light (glowing parts).
  float emission = 0;
  // 0 ignores fog, 1 fogs fully.
  float fogAmount = 1;
  bool doubleSided = false;
};

}  // namespace qv
