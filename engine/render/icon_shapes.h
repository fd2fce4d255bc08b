#pragma once
// Signed distances of the interface icons, in sprite units: the sprite spans
// -1 .. 1 on both axes with y pointing down, and icons keep inside about
// ±0.85 so that their soft edges are never cut. Internal to ui_sprites.

#include "engine/core/math.h"

namespace qv::icons {

float Pause(Vec2 p);
float Play(Vec2 p);
float Gear(Vec2 p);
float Star(Vec2 p);
float StarOutline(Vec2 p);
float Lock(Vec2 p);
float Chevron(Vec2 p);  // pointing right; mirror x for left
float BackArrow(Vec2 p);
float Speaker(Vec2 p);
float SoundWaves(Vec2 p);
float Cross(Vec2 p, Vec2 centre, float halfSize, float halfWidth);
float MusicNote(Vec2 p);
float Slash(Vec2 p, float halfWidth);
float Restart(Vec2 p);
float Home(Vec2 p);
float Menu(Vec2 p);
float Share(Vec2 p);
float Trophy(Vec2 p);
float Leaderboard(Vec2 p);
float Stats(Vec2 p);
float Info(Vec2 p);
float Check(Vec2 p);
float Flag(Vec2 p);
float Clock(Vec2 p);

}  // namespace qv::icons
