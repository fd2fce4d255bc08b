#pragma once
// Interface sprites drawn from signed distances: white (or grey, for shading
// the UI tint keeps) on transparent, with anti-aliased edges whose colour is
// the shape's own so that filtering and premultiplying add no dark fringe.

#include <string_view>
#include <vector>

#include "engine/render/bitmap.h"

namespace qv {

// All sprite names: shapes (Panel, PanelRim, Button, ButtonLeft,
// ButtonRight, Circle, Ring), icons, joystick parts, Halo, BlobShadow.
std::vector<std::string_view> SpriteNames();

bool HasSprite(std::string_view name);

// The sprite `name` as a `size` × `size` picture (at least 8). An unknown
// name gives "Circle".
Bitmap MakeSprite(std::string_view name, int size);

// Nine-slice inset in pixels of a `size` sprite: the same on all four sides,
// it keeps the rounded corners (and the button's bottom lip) out of the
// stretched middle. Zero for sprites that are only scaled, never sliced.
int NineSliceBorder(std::string_view name, int size);

}  // namespace qv
