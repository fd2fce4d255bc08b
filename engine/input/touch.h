#pragma once
// One finger on the screen as the game sees it in a frame: its id, where it
// is in screen pixels (origin bottom-left, y up) and what it did this frame.

#include <string_view>

#include "engine/core/math.h"

namespace qv {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
  int fingerId = 0;
  Vec2 position{0, 0};
  // Movement since the previous frame, in pixels.
  Vec2 deltaPosition{0, 0};
  TouchPhase phase = TouchPhase::Began;
};

std::string_view TouchPhaseName(TouchPhase phase);

}  // namespace qv
