// quorvel-course-report: plays every course three ways with the course pilot
// and prints, per level, its stars, checkpoints, length of road and
// mechanisms, the times of the normal, brisk and cautious runs and the
// seconds the normal run spent holding still for a mechanism. With --shots
// it also writes pictures from the player's seat.
//
//   quorvel-course-report [--levels 1-5,9] [--joystick] [--shots DIR] [--trace DIR]
//
// With --shots it also compares the levels' first views and names the most
// alike; two that are the same picture are reported as a fault.
//
// --trace writes, per level, the ball's path in the normal run, one frame a
// line (seconds, x, y, z, the point the pilot heads for), for a designer
// tuning a course.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "game/levels/course_routes.h"
#include "tools/course_report/course_report.h"

namespace qv::tools {
namespace {

using testing::CourseCase;
using testing::CourseOutcome;
using testing::Steering;

// The goals of a course that flows.
constexpr double mostWaitingShare = 0.15;
constexpr double leastBriskGain = 0.15;
// Two first views closer than this are the same picture to a player: the
// same road from the same seat, at most a star or a distant piece apart.
constexpr float leastFirstViewDifference = 0.01f;
// How many of the most alike pairs of first views the report names.
constexpr size_t alikeShown = 3;

struct Options {
  std::vector<int> levels;
  Steering steering = Steering::Tilt;
  std::filesystem::path shots;
  std::filesystem::path trace;
};

[[noreturn]] void Usage(const std::string& why) {
  std::cerr << "quorvel-course-report: " << why << "\n"
            << "usage: quorvel-course-report [--levels 1-5,9] [--joystick] [--shots DIR] [--trace DIR]\n";
  std::exit(2);
}

std::vector<int> ParseLevels(const std::string& text) {
  std::vector<int> levels;
  std::stringstream parts(text);
  std::string part;
  while (std::getline(parts, part, ',')) {
    try {
      const size_t dash = part.find('-');
      const int first = std::stoi(part.substr(0, dash));
      const int last = dash == std::string::npos ? first : std::stoi(part.substr(dash + 1));
      if (first < 1 || last < first) Usage("bad level range \"" + part + "\"");
      for (int level = first; level <= last; ++level) levels.push_back(level);
    } catch (const std::logic_error&) {
      Usage("bad level range \"" + part + "\"");
    }
  }
  return levels;
}

Options Parse(int argc, char** argv) {
  Options options;
  options.levels = testing::LevelsWithCourses();
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--levels" && i + 1 < argc) {
      options.levels = ParseLevels(argv[++i]);
    } else if (arg == "--joystick") {
      options.steering = Steering::Joystick;
    } else if (arg == "--shots" && i + 1 < argc) {
      options.shots = argv[++i];
    } else if (arg == "--trace" && i + 1 < argc) {
      options.trace = argv[++i];
    } else {
      Usage("unknown option \"" + arg + "\"");
    }
  }
  return options;
}

std::string Join(const std::vector<std::string>& words) {
  std::string joined;
  for (const std::string& word : words) joined += (joined.empty() ? "" : ", ") + word;
  return joined.empty() ? "-" : joined;
}

std::string Seconds(const CourseOutcome& run) {
  if (!run.failure.empty()) return "FAIL";
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", run.played);
  return text;
}

std::filesystem::path TraceFile(const std::filesystem::path& folder, int level, const std::string& way) {
  if (folder.empty()) return {};
  std::filesystem::create_directories(folder);
  return folder / ("level_" + std::to_string(level) + way + ".txt");
}

struct Row {
  int level;
  CourseOutcome normal, brisk, cautious;
};

void PrintRow(const Row& row) {
  const CourseOutcome& n = row.normal;
  const double waitShare = n.played > 0 ? n.waiting / n.played : 0;
  const double gain = n.played > 0 && row.brisk.failure.empty() ? 1 - row.brisk.played / n.played : 0;
  int seen = 0;
  for (const testing::Airborne& jump : n.jumps) seen += jump.landingSeen ? 1 : 0;
  std::printf("%5d  %2d/%-2d  %2d  %5.0f  %7s  %5.1f %3.0f%%%s  %5.1f  %7s %3.0f%%%s  %8s  %2d/%-2d  %s\n", row.level,
              n.stars, n.starsTotal, n.checkpoints, n.routeLength, Seconds(n).c_str(), n.waiting, 100 * waitShare,
              waitShare < mostWaitingShare ? " " : "!", n.riding, Seconds(row.brisk).c_str(), 100 * gain,
              gain >= leastBriskGain ? " " : "!", Seconds(row.cautious).c_str(), seen,
              static_cast<int>(n.jumps.size()), Join(n.mechanisms).c_str());
}

}  // namespace
}  // namespace qv::tools

int main(int argc, char** argv) {
  using namespace qv;
  using namespace qv::tools;
  const Options options = Parse(argc, argv);
  Log::SetEcho(false);
  std::printf("%s, normal = ball speed 2 at the route's pace, brisk = speed 4 at 140 %%, cautious = speed 1 at 60 %%\n",
              options.steering == qv::testing::Steering::Joystick ? "joystick" : "tilt");
  std::printf("level  stars  cp  road m  normal s  wait s   %%   ride s  brisk s gain  cautious  jumps  mechanisms\n");
  std::printf("                                                                           seen\n");
  std::vector<std::string> failures;
  int flowing = 0, quicker = 0, shots = 0;
  std::vector<std::pair<int, Thumbnail>> firstViews;
  for (int level : options.levels) {
    Row row{level, PlayCourse(testing::NormalRun(level, options.steering), TraceFile(options.trace, level, "")),
            PlayCourse(testing::BriskRun(level, options.steering), TraceFile(options.trace, level, "_brisk")),
            PlayCourse(testing::CautiousRun(level, options.steering), TraceFile(options.trace, level, "_cautious"))};
    PrintRow(row);
    std::fflush(stdout);
    const char* names[] = {"normal", "brisk", "cautious"};
    int way = 0;
    for (const CourseOutcome* run : {&row.normal, &row.brisk, &row.cautious}) {
      const std::string which = "level " + std::to_string(level) + " " + names[way++] + ": ";
      if (!run->failure.empty()) failures.push_back(which + run->failure);
      else if (run->stars < run->starsTotal) failures.push_back(which + "missed" + run->missed);
    }
    if (row.normal.played > 0 && row.normal.waiting < mostWaitingShare * row.normal.played) ++flowing;
    if (row.brisk.failure.empty() && row.brisk.played <= (1 - leastBriskGain) * row.normal.played) ++quicker;
    if (!options.shots.empty() && row.normal.failure.empty()) {
      std::string error;
      std::filesystem::create_directories(options.shots);
      Thumbnail firstView;
      shots += TakeShots(testing::NormalRun(level, options.steering), row.normal, options.shots, firstView, error);
      if (!firstView.rgb.empty()) firstViews.emplace_back(level, std::move(firstView));
      if (!error.empty()) failures.push_back("level " + std::to_string(level) + " pictures: " + error);
    }
  }
  const size_t count = options.levels.size();
  std::printf("\nwaiting under %.0f %% of the normal run: %d of %zu levels; brisk at least %.0f %% faster: %d of %zu\n",
              100 * mostWaitingShare, flowing, count, 100 * leastBriskGain, quicker, count);
  if (!options.shots.empty()) {
    std::printf("%d pictures in %s\n", shots, options.shots.string().c_str());
    // The first views, compared pair by pair: each level should open on a
    // picture of its own.
    struct Pair {
      float difference;
      int a, b;
    };
    std::vector<Pair> pairs;
    for (size_t i = 0; i < firstViews.size(); ++i) {
      for (size_t j = i + 1; j < firstViews.size(); ++j) {
        pairs.push_back({Difference(firstViews[i].second, firstViews[j].second), firstViews[i].first,
                         firstViews[j].first});
      }
    }
    std::sort(pairs.begin(), pairs.end(), [](const Pair& x, const Pair& y) { return x.difference < y.difference; });
    if (!pairs.empty()) std::printf("first views most alike (root mean square colour difference, 0 to 1):");
    for (size_t i = 0; i < pairs.size() && i < alikeShown; ++i) {
      std::printf(" levels %d and %d %.3f%s", pairs[i].a, pairs[i].b, pairs[i].difference,
                  i + 1 < std::min(pairs.size(), alikeShown) ? ";" : "\n");
    }
    for (const Pair& pair : pairs) {
      if (pair.difference >= leastFirstViewDifference) break;
      failures.push_back("levels " + std::to_string(pair.a) + " and " + std::to_string(pair.b) +
                         " open on the same view");
    }
  }
  for (const std::string& failure : failures) std::printf("%s\n", failure.c_str());
  return failures.empty() ? 0 : 1;
}
