#pragma once
// The parts of the course report: the runs behind the table, and the
// pictures from the player's seat.

#include <filesystem>
#include <string>
#include <vector>

#include "game/levels/course_run.h"

namespace qv::tools {

// Plays `course` on a fresh engine, on the screen the tests play on; with a `trace` file, writes the ball's
// path there.
testing::CourseOutcome PlayCourse(const testing::CourseCase& course, const std::filesystem::path& trace = {});

// A picture shrunk to a small grid of average colours, to tell pictures
// apart without a person looking.
struct Thumbnail {
  static constexpr int columns = 48;
  static constexpr int rows = 27;
  std::vector<float> rgb;  // rows × columns × 3, each 0 … 1; empty: none taken
};

// The root mean square of the colour differences of two thumbnails, 0 … 1.
float Difference(const Thumbnail& a, const Thumbnail& b);

// Plays `course` again with a renderer and writes into `folder` the view at
// the tap, the overview as the intro opens, and the view a moment before
// each of `played`'s jumps; `firstView` gets the thumbnail of the view at
// the tap. Returns the number of pictures written; on a failure sets
// `error`.
int TakeShots(const testing::CourseCase& course, const testing::CourseOutcome& played,
              const std::filesystem::path& folder, Thumbnail& firstView, std::string& error);

}  // namespace qv::tools
