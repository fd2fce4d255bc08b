/*
 * Replays courses through CourseRun, on a new Engine for each call, and turns them into outcomes,
 * text traces, PNG pictures and thumbnails. PlayCourse and TakeShots hang callbacks on the run
 * before calling Play, which then drives the writing as the course unfolds. TakeShots needs the
 * outcome of an earlier PlayCourse, because the jump frames found there decide when it draws. The
 * thumbnail it takes at the first frame is what Difference later compares between levels.
 */
#include <cmath>
#include <cstdio>
#include <fstream>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/screen.h"
#include "engine/render/gl_window.h"
#include "engine/render/graphics_settings.h"
#include "engine/render/png_writer.h"
#include "engine/render/render_system.h"
#include "tools/course_report/course_report.h"

namespace qv::tools {
namespace {

// The overview is taken once the entry fade has cleared.
constexpr double overviewAfter = 1.0;

// Pads the level to two digits so that names sort in level order: level 5 and "start" give
// level_05_start.png.
std::string Name(int level, const std::string& what) {
  char name[64];
  std::snprintf(name, sizeof name, "level_%02d_%s.png", level, what.c_str());
  return name;
}

// A frame narrower or lower than the grid gives an empty thumbnail. From that size up every cell
// receives at least one pixel, so the division by counts below never meets zero.
Thumbnail Shrink(const FramePixels& frame) {
  Thumbnail thumbnail;
  if (frame.width < Thumbnail::columns || frame.height < Thumbnail::rows) return thumbnail;
  thumbnail.rgb.assign(static_cast<size_t>(Thumbnail::rows) * Thumbnail::columns * 3, 0.0f);
  std::vector<int> counts(static_cast<size_t>(Thumbnail::rows) * Thumbnail::columns, 0);
  for (int y = 0; y < frame.height; ++y) {
    const int row = y * Thumbnail::rows / frame.height;
    for (int x = 0; x < frame.width; ++x) {
      // Integer scaling picks the cell: in a frame 1920 wide, x = 40 gives 40 * 48 / 1920 = 1, the
      // second column.
      const size_t cell = static_cast<size_t>(row) * Thumbnail::columns + x * Thumbnail::columns / frame.width;
      const size_t pixel = (static_cast<size_t>(y) * frame.width + x) * 4;
      for (int c = 0; c < 3; ++c) thumbnail.rgb[cell * 3 + c] += frame.rgba[pixel + c] / 255.0f;
      ++counts[cell];
    }
  }
  for (size_t cell = 0; cell < counts.size(); ++cell) {
    for (int c = 0; c < 3; ++c) thumbnail.rgb[cell * 3 + c] /= static_cast<float>(counts[cell]);
  }
  return thumbnail;
}

}  // namespace

// Missing or mismatched thumbnails count as wholly different, so two empty ones are not taken for
// the same view.
float Difference(const Thumbnail& a, const Thumbnail& b) {
  if (a.rgb.empty() || a.rgb.size() != b.rgb.size()) return 1;
  double sum = 0;
  for (size_t i = 0; i < a.rgb.size(); ++i) sum += (a.rgb[i] - b.rgb[i]) * (a.rgb[i] - b.rgb[i]);
  return static_cast<float>(std::sqrt(sum / static_cast<double>(a.rgb.size())));
}

testing::CourseOutcome PlayCourse(const testing::CourseCase& course, const std::filesystem::path& trace) {
  Engine engine;
  testing::CourseRun run(engine);
  std::ofstream out;
  if (!trace.empty()) {
    out.open(trace);
    // The callback holds run and out by reference, so both must outlive Play. Frames become
    // seconds at 60 a second: frame 90 is written as 1.5.
    run.afterFrame = [&](int frame) {
      if (frame == 1) out << "# tapped " << run.tapSeconds() << " s after the load\n";
      const Vec3 at = engine.Find("playerBall")->transform().position();
      out << frame / 60.0 << " " << at.x << " " << at.y << " " << at.z << " " << run.Heading() << run.WatchedPlaces() << "\n";
    };
  }
  return run.Play(course);
}

int TakeShots(const testing::CourseCase& course, const testing::CourseOutcome& played,
              const std::filesystem::path& folder, Thumbnail& firstView, std::string& error) {
  Engine engine;
  testing::CourseRun run(engine);
  engine.AddSystem<GraphicsSettings>();
  GlWindowOptions options;
  options.visible = false;
  options.vsync = false;
  options.width = 64;
  options.height = 64;
  std::unique_ptr<GlWindow> window = GlWindow::Open(options, error);
  if (!window) return 0;
  int written = 0;
  {
    // Drawn only when a picture is wanted, not every frame.
    RenderSystem renderer(engine, options.api);
    // The picture size comes from Screen, not from the hidden 64 by 64 window.
    renderer.SetFrameSize(Screen::width(), Screen::height());
    if (!renderer.Initialize(error)) return 0;
    auto shoot = [&](const std::string& what) {
      renderer.DrawFrame();
      const FramePixels frame = renderer.ReadFrame();
      if (what == "start") firstView = Shrink(frame);
      Bitmap picture;
      picture.width = frame.width;
      picture.height = frame.height;
      picture.rgba = frame.rgba;
      std::string why;
      if (WritePng(folder / Name(course.level, what), picture, why)) {
        ++written;
      } else if (error.empty()) {
        // Keeps the first failure only and lets later pictures still be tried, so a positive count
        // can come back together with an error.
        error = why;
      }
    };
    bool overview = false;
    run.duringIntro = [&](double sinceLoad) {
      // Takes one picture, at the first call from 1.0 s after the load onwards; the flag turns
      // later calls away.
      if (overview || sinceLoad < overviewAfter) return;
      overview = true;
      shoot("intro");
    };
    run.afterFrame = [&](int frame) {
      if (frame == 1) shoot("start");
      for (size_t i = 0; i < played.jumps.size(); ++i) {
        // Uses the take-off frames of the earlier run, as this run's jumps are not known in
        // advance. File numbers start at 1, so jumps[0] becomes jump_1.
        if (frame == played.jumps[i].takeoffFrame - testing::CourseRun::framesBeforeJump) {
          shoot("jump_" + std::to_string(i + 1));
        }
      }
    };
    const testing::CourseOutcome again = run.Play(course);
    // The course plays out the same with a renderer; if it did not, the
    // pictures show other moments than the table's jumps.
    if (again.jumps.size() != played.jumps.size() ||
        (!again.jumps.empty() && again.jumps.front().takeoffFrame != played.jumps.front().takeoffFrame)) {
      // Only logged, not put into error, so the pictures stay and still count.
      Log::Warning("level " + std::to_string(course.level) + " played differently while drawing");
    }
  }
  return written;
}

}  // namespace qv::tools
