#pragma once
// The skins of the balls a player can roll, painted in code as
// equirectangular textures (see sphere_painter.h for the mapping). The list
// below is the order of the shop and of the level's ball list.

#include <string_view>
#include <vector>

#include "engine/render/bitmap.h"

namespace qv {

// Names of all skins, the basketball (default) first.
std::vector<std::string_view> BallSkinNames();

// True when `ballName` names a skin (letter case and spaces are ignored).
bool HasBallSkin(std::string_view ballName);

// The skin `ballName` as a `size` × `size` / 2 picture (at least 2 × 1).
// An unknown name gives the basketball, so a ball always has a skin.
Bitmap MakeBallSkin(std::string_view ballName, int size);

}  // namespace qv
