#pragma once
// The line a player takes through each of the game's courses, point by
// point in the level file's coordinates, with the speed they want there.

#include "game/levels/course_pilot.h"

namespace qv::testing {

// The route of level `level` (1 … 3).
Route CourseRoute(int level);

}  // namespace qv::testing
