#pragma once
// The line a player takes through each of the game's courses, point by
// point in the level file's coordinates, with the speed they want there.
// One file per level under tests/game/levels/routes/.

#include <filesystem>
#include <vector>

#include "game/levels/course_pilot.h"

namespace qv::testing {

// The route file of level `level`.
std::filesystem::path RouteFile(int level);

// Reads a route; a broken file throws std::runtime_error naming the file,
// the point and the field.
Route LoadRoute(const std::filesystem::path& file);

// The levels that have a level file under levels/, in order.
std::vector<int> LevelsWithCourses();

}  // namespace qv::testing
