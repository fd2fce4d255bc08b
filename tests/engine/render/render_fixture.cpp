/*
 * Sets up a window, engine and renderer for each test, and turns drawn frames into colours that
 * can be compared. Open comes first: Draw and AddCamera use the engine and renderer without
 * checking them. A skip or failed assertion leaves only Open itself, and the engine stays null if
 * no window could be had, which is why tests check it before going on. TearDown undoes Open, so a
 * test may call both again to start afresh.
 */
#include "render_fixture.h"

#include <cmath>
#include <cstdlib>

#include "engine/input/input_system.h"
#include "engine/input/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/transform.h"
#include "engine/ui/event_system.h"

// The display and session-bus libraries under SDL keep a few allocations
// for the life of the process; they are not ours to free.
extern "C" const char* __lsan_default_suppressions() {
  // LeakSanitizer looks this function up by its C name and takes one pattern per line.
  return "leak:libdbus-1.so\nleak:libX11.so\nleak:libGLX_mesa.so\nleak:libEGL_mesa.so\nleak:libgallium\nleak:swrast_dri.so\nleak:libLLVM\n";
}

namespace qv::testing {

void RenderTest::Open(GraphicsApi api, int width, int height) {
  frameWidth = width;
  frameHeight = height;
  // The test environment picks SDL's dummy video driver; drawing needs X.
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display to draw on";
  // Must be set before the window opens, as SDL picks its video driver when video starts; the 1
  // replaces a value already set.
  setenv("SDL_VIDEODRIVER", "x11", 1);
  GlWindowOptions options;
  options.visible = false;
  options.vsync = false;
  // The window can stay tiny because the picture's size is set apart from it, by SetFrameSize
  // below.
  options.width = 64;
  options.height = 64;
  options.api = api;
  std::string error;
  window = GlWindow::Open(options, error);
  ASSERT_TRUE(window) << error;
  engine = std::make_unique<Engine>();
  engine->AddSystem<InputSystem>(*engine);
  engine->AddSystem<EventSystem>(*engine);
  Screen::SetSize(frameWidth, frameHeight);
  // Points into the engine, so it is not to be used once the engine is reset.
  renderer = &engine->AddSystem<RenderSystem>(*engine, api);
  renderer->SetFrameSize(frameWidth, frameHeight);
  ASSERT_TRUE(renderer->Initialize(error)) << error;
}

void RenderTest::TearDown() {
  // The renderer's GL objects go while their context is still there.
  engine.reset();
  window.reset();
}

FramePixels RenderTest::Draw(int frames) {
  for (int i = 0; i < frames; ++i) engine->Frame(1.0 / 60.0);
  return renderer->ReadFrame();
}

// Four bytes a pixel, alpha left out: in a frame 320 wide, (2, 1) starts at byte (320 + 2) * 4 =
// 1288. The caller keeps x and y inside the frame.
Rgb RenderTest::At(const FramePixels& frame, int x, int y) {
  const std::size_t i = (static_cast<std::size_t>(y) * frame.width + x) * 4;
  return {frame.rgba[i], frame.rgba[i + 1], frame.rgba[i + 2]};
}

// Pixels off the frame are left out of the mean, and a square wholly outside gives black. The
// division rounds down.
Rgb RenderTest::MeanAround(const FramePixels& frame, int x, int y, int radius) {
  long r = 0, g = 0, b = 0, n = 0;
  for (int dy = -radius; dy <= radius; ++dy) {
    for (int dx = -radius; dx <= radius; ++dx) {
      const int px = x + dx, py = y + dy;
      if (px < 0 || py < 0 || px >= frame.width || py >= frame.height) continue;
      const Rgb c = At(frame, px, py);
      r += c.r;
      g += c.g;
      b += c.b;
      ++n;
    }
  }
  if (n == 0) return {};
  return {static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)};
}

// The mean runs over all bytes, alpha included: one pixel off by 40 in red alone gives 10. Frames
// that cannot be compared give 255, the largest difference there is.
double RenderTest::MeanDifference(const FramePixels& a, const FramePixels& b) {
  if (a.width != b.width || a.height != b.height || a.rgba.empty()) return 255;
  double sum = 0;
  for (std::size_t i = 0; i < a.rgba.size(); ++i) sum += std::abs(int(a.rgba[i]) - int(b.rgba[i]));
  return sum / static_cast<double>(a.rgba.size());
}

GameObject& RenderTest::AddCamera(const Color& background) {
  GameObject& object = engine->CreateObject("Main Camera");
  object.SetTag("MainCamera");
  auto* camera = object.AddComponent<Camera>();
  camera->clearFlags = Camera::Clear::SolidColor;
  camera->backgroundColor = background;
  return object;
}

}  // namespace qv::testing
