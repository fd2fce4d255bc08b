#pragma once
// The parts of the course report: the runs behind the table, and the
// pictures from the player's seat.

#include <filesystem>
#include <string>

#include "game/levels/course_run.h"

namespace qv::tools {

// Plays `course` on a fresh engine, on the screen the tests play on; with a `trace` file, writes the ball's
// path there.
testing::CourseOutcome PlayCourse(const testing::CourseCase& course, const std::filesystem::path& trace = {});

// Plays `course` again with a renderer and writes into `folder` the view at
// the tap, the overview as the intro opens, and the view a moment before
// each of `played`'s jumps. Returns the number of pictures written; on a
// failure sets `error`.
int TakeShots(const testing::CourseCase& course, const testing::CourseOutcome& played,
              const std::filesystem::path& folder, std::string& error);

}  // namespace qv::tools
