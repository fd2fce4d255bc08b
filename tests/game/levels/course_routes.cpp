#include "game/levels/course_routes.h"

#include "engine/core/assert.h"

namespace qv::testing {
namespace {

// Stars sit on the line; corners are taken slowly, gaps and the pad at a run.
Route LevelOne() {
  return {{
      {"star_1", 0, 6, 4},
      {"star_4", 0, 18, 4},
      {"turn1", 0, 24, 2},
      {"star_5", 6, 24, 4},
      {"star_7", 14, 24, 4},
      {"turn2", 20, 24, 2},
      {"star_8", 20, 30, 4},
      {"star_10", 20, 42, 4},
      {"checkpoint_1", 20, 48, 2},
      {"star_11", 17.5f, 51, 1.5f},
      {"star_12", 22.5f, 51, 1.5f},
      {"plaza end", 20, 55, 2},
      {"finishRoad", 20, 62, 3},
      {"finishLine", 20, 72, 3},
  }};
}

Route LevelTwo() {
  return {{
      {"star_1", 0, 5, 4},
      {"ramp1 run-up", 0, 14, 5},
      {"over ramp1", 0, 20.5f, 0, true},
      {"star_4", 0, 24, 4},
      {"star_5", 0, 30, 4},
      {"turn1", 0, 37, 2},
      {"star_7", -8, 37, 4},
      {"over ramp2", -14.5f, 37, 0, true},
      {"star_9", -21, 37, 3},
      {"turn2", -25, 37, 2},
      {"star_10", -25, 43, 3},
      {"star_11", -25, 51, 3},
      {"turn3", -25, 57, 2},
      {"star_13", -14, 57, 4},
      {"turn4", -9, 57, 2},
      {"finishRoad", -9, 64, 3},
      {"finishLine", -9, 73, 3},
  }};
}

Route LevelThree() {
  return {{
      {"star_1", 0, 6, 4},
      {"star_2", 0, 10, 4},
      {"jump pad", 0, 16, 0, true},
      {"landing", 0, 23, 3},
      {"star_5", -2, 26, 2.5f},
      {"star_6", 2, 30, 2.5f},
      {"star_7", 0, 34, 3},
      {"star_8", 0, 40, 4},
      {"turn1", 0, 49.5f, 2},
      {"star_9", 4, 49.5f, 3},
      {"star_10", 13, 49.5f, 3},
      {"turn2", 18, 49.5f, 2},
      {"star_11", 18, 53.5f, 2.5f},
      {"star_12", 17, 57.5f, 2.5f},
      {"past the fan", 17.6f, 63, 2.5f},
      {"star_13", 18, 65.5f, 3},
      {"finishLine", 18, 78, 3},
  }};
}

}  // namespace

Route CourseRoute(int level) {
  switch (level) {
    case 1:
      return LevelOne();
    case 2:
      return LevelTwo();
    case 3:
      return LevelThree();
    default:
      QV_ASSERT(false, "only the first three courses have a route");
      return {};
  }
}

}  // namespace qv::testing
