#pragma once
// The game's title pictures, drawn from interface pieces so that the splash
// and the loading screens share them: the "QUORVEL" logo in heavy letters
// shading from orange to yellow with a dark outline, and a basketball.

#include "engine/core/engine.h"

namespace qv {
class RectTransform;
}

namespace qv::ui {

// The logo centred at `position`; `letterSize` is the font size of the
// letters. Returns the logo's root, which scales as a whole.
GameObject& MakeTitleLogo(Engine& engine, std::string name, Transform& parent, Vec2 position, int letterSize);

// The same logo as an animated root `name` at `position` (scale it as a
// whole) holding the letters, which shrink to fit across `room` less
// `keepFree` at each side, the root at `restScale`: a logo never runs off a
// narrow screen or under what stands beside it.
GameObject& MakeFittedTitleLogo(Engine& engine, std::string name, Transform& parent, RectTransform& room,
                                Vec2 position, int letterSize, float restScale, float keepFree);

// An orange ball with black seams, `diameter` units across.
GameObject& MakeBasketBall(Engine& engine, std::string name, Transform& parent, Vec2 position, float diameter);

}  // namespace qv::ui
