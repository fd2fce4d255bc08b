/*
 * Turns a level's route, kept as JSON, into the points a simulated player steers through, and
 * lists the levels to play. LoadRoute parses the text and hands each entry of "points" to
 * ReadPoint, which reads its watches through ReadWatch and calls itself for the points inside a
 * branch. A path such as "points[3].waitFor" is passed down along with the file, so that Refuse
 * can say where the trouble lies. Nothing is kept between calls.
 */
#include "game/levels/course_routes.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>

#include "game/core/pref_keys.h"

namespace qv::testing {
namespace {

using nlohmann::json;

[[noreturn]] void Refuse(const std::filesystem::path& file, const std::string& where, const std::string& why) {
  throw std::runtime_error(file.string() + ": " + where + ": " + why);
}

// The fallback stands in for an absent field alone: a field that is present but null or a string
// is refused.
float Number(const json& point, const char* field, float fallback, const std::filesystem::path& file,
             const std::string& where) {
  if (!point.contains(field)) return fallback;
  if (!point[field].is_number()) Refuse(file, where + "." + field, "must be a number");
  return point[field].get<float>();
}

Watch ReadWatch(const json& watch, const std::filesystem::path& file, const std::string& where) {
  if (!watch.is_object()) Refuse(file, where, "must be an object");
  if (!watch.contains("object") || !watch["object"].is_string()) {
    Refuse(file, where + ".object", "must name a scene object");
  }
  Watch w;
  w.object = watch["object"].get<std::string>();
  w.place.x = Number(watch, "x", 0, file, where);
  w.place.z = Number(watch, "z", 0, file, where);
  // The presence of "y" decides whether height counts, so "y": 0 asks for height 0 while leaving
  // it out ignores height.
  w.checkHeight = watch.contains("y");
  w.place.y = Number(watch, "y", 0, file, where);
  w.within = Number(watch, "within", 0.3f, file, where);
  w.arrival = watch.value("arrival", false);
  // Without the field, the default that Watch itself declares stays.
  w.fresh = Number(watch, "fresh", w.fresh, file, where);
  w.level = watch.value("level", false);
  if (w.within <= 0) Refuse(file, where + ".within", "must be above 0");
  return w;
}

RoutePoint ReadPoint(const json& p, const std::filesystem::path& file, const std::string& where) {
  if (!p.is_object()) Refuse(file, where, "must be an object");
  RoutePoint point;
  point.name = p.value("name", where);
  if (!p.contains("x") || !p.contains("z")) Refuse(file, where, "needs x and z");
  point.x = Number(p, "x", 0, file, where);
  point.z = Number(p, "z", 0, file, where);
  point.fullRun = p.value("run", false);
  // The points before a run are taken easily, so that the run itself sets
  // the speed at the gap: a run counts as a stop for the braking ahead.
  point.speed = Number(p, "speed", point.fullRun ? 0 : point.speed, file, where);
  if (p.contains("waitFor")) point.waitFor = ReadWatch(p["waitFor"], file, where + ".waitFor");
  if (p.contains("ride")) point.ride = ReadWatch(p["ride"], file, where + ".ride");
  if (p.contains("either")) {
    const json& ways = p["either"];
    if (!ways.is_array() || ways.empty()) Refuse(file, where + ".either", "must be a list of ways on");
    for (size_t k = 0; k < ways.size(); ++k) {
      const std::string way = where + ".either[" + std::to_string(k) + "]";
      if (!ways[k].is_object() || !ways[k].contains("watch")) Refuse(file, way, "needs a watch");
      Branch branch;
      branch.watch = ReadWatch(ways[k]["watch"], file, way + ".watch");
      // A way without "then" gets an empty list, so its branch adds no points.
      const json& then = ways[k].value("then", json::array());
      if (!then.is_array()) Refuse(file, way + ".then", "must be a list of points");
      for (size_t i = 0; i < then.size(); ++i) {
        // The recursion lets a branch's points wait, ride or branch again; the second point of the
        // first way is then named like "points[3].either[0].then[1]".
        branch.then.push_back(ReadPoint(then[i], file, way + ".then[" + std::to_string(i) + "]"));
      }
      point.either.push_back(std::move(branch));
    }
  }
  // Several ways under "either" count as one hold, so a point with two ways passes, while one with
  // "waitFor" and "ride" adds up to 2 and is refused.
  const int holds = (point.waitFor ? 1 : 0) + (point.ride ? 1 : 0) + (point.either.empty() ? 0 : 1);
  if (holds > 1) Refuse(file, where, "waits, rides or takes either way, only one of them");
  return point;
}

}  // namespace

// Builds the path without looking for the file; CourseRun::Play checks that it exists before
// loading.
std::filesystem::path RouteFile(int level) {
  return std::filesystem::path(QV_SOURCE_DIR) / "tests/game/levels/routes" /
         ("level_" + std::to_string(level) + ".json");
}

Route LoadRoute(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) Refuse(file, "file", "cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  json root;
  try {
    // The last two arguments make bad JSON throw and let route files carry comments.
    root = json::parse(text.str(), nullptr, true, true);
  } catch (const json::parse_error& error) {
    Refuse(file, "file", error.what());
  }
  // A root that is not an object fails here too, since contains is then false.
  if (!root.contains("points") || !root["points"].is_array() || root["points"].empty()) {
    Refuse(file, "points", "must be a list of points");
  }
  Route route;
  for (size_t i = 0; i < root["points"].size(); ++i) {
    route.points.push_back(ReadPoint(root["points"][i], file, "points[" + std::to_string(i) + "]"));
  }
  return route;
}

// Goes by the level files, not the routes: a level without a route is still listed, and its run
// then fails with "no route for level". Gaps in the numbering are skipped.
std::vector<int> LevelsWithCourses() {
  std::vector<int> levels;
  for (int level = 1; level <= pref::levelCount; ++level) {
    const auto file = std::filesystem::path(QV_SOURCE_DIR) / "levels" / ("level_" + std::to_string(level) + ".json");
    if (std::filesystem::exists(file)) levels.push_back(level);
  }
  return levels;
}

}  // namespace qv::testing
