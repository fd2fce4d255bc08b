#pragma once
// The balls of the game, in the one order that identifies them: the index
// into this list is the ball's identity in the ownership keys, the selected
// ball setting, the level's ball and the shop. Ball 0 (the basketball) and
// ball 1 (the football) are owned from the first start.

#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace qv {

struct BallEntry {
  std::string_view ballName;  // shown as the shop's title
  int price = 0;              // in coins
  std::string_view model;     // mesh generator of the ball's renderer
  std::string_view skin;      // material of slot 0
  Vec3 rotationVector{0, 0, 0};  // Euler angles of the shop's preview ball
};

const std::vector<BallEntry>& BallList();
int BallCount();

// The material of the second slot of ball 0 only: the basketball's rubber look.
inline constexpr std::string_view ballRubberMaterial = "ballShine";

}  // namespace qv
