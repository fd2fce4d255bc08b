#pragma once
// Tileable textures of the course and the backdrop, painted in code. "Tiles"
// is near-white on purpose: the course material tints it with the episode's
// stone colour; the others carry their own colours.

#include <string_view>
#include <vector>

#include "engine/render/bitmap.h"

namespace qv {

// Tiles, Wood, Metal, Hazard, Grass, Rock, Sandstone, Checker, Chevrons.
std::vector<std::string_view> SurfaceTextureNames();

bool HasSurfaceTexture(std::string_view name);

// A `size` × `size` picture (at least 4 × 4) whose right edge continues
// into its left and its bottom into its top. An unknown name gives "Tiles".
Bitmap MakeSurfaceTexture(std::string_view name, int size);

}  // namespace qv
