/*
 * Adds the graphics settings, screen capture and demo scene to an engine, and opens a GL window
 * with a renderer when the options ask for one. The window comes first, then the render system,
 * which gets its frame size before it is initialized. The returned RenderWindow must not outlive
 * the engine, because destroying it removes the renderer from there.
 */
#include "app/render_setup.h"

#include <SDL.h>

#include "app/render_demo.h"
#include "engine/core/engine.h"
#include "engine/input/screen.h"
#include "engine/platform/platform.h"
#include "engine/render/gl_window.h"
#include "engine/render/graphics_settings.h"
#include "engine/render/render_system.h"
#include "engine/render/screen_capture.h"
#include "engine/scene/scene_registry.h"

namespace qv {

void SetUpRendering(Engine& engine) {
  engine.AddSystem<GraphicsSettings>();
  const PlatformSystem* platform = engine.GetSystem<PlatformSystem>();
  engine.AddSystem<ScreenCapture>(engine, platform ? platform->dataFolder() : std::filesystem::path("."));
  // The demo joins the catalog already set on the engine, so this has to run after the game's
  // scenes are installed.
  if (auto* scenes = dynamic_cast<SceneRegistry*>(engine.sceneCatalog())) AddRenderDemo(*scenes);
}

RenderWindow::RenderWindow(Engine& engine, std::unique_ptr<GlWindow> window)
    : engine_(engine), window_(std::move(window)) {}

// The body runs before the members are destroyed, so the renderer goes while its window is still
// open.
RenderWindow::~RenderWindow() { engine_.RemoveSystem<RenderSystem>(); }

namespace {

// A shown window gets the desktop's events; a script run reads none of them.
class DrainWindowEvents : public EngineSystem {
 public:
  void FrameInput() override {
    // Pumping moves the waiting desktop events into SDL's queue, and the flush then drops them
    // all.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
};

}  // namespace

std::unique_ptr<RenderWindow> SetUpOffscreen(Engine& engine, const CommandLine& options, std::string& error) {
  if (!options.offscreen && !options.visible) return nullptr;
  GlWindowOptions windowOptions;
  windowOptions.visible = options.visible;
  windowOptions.vsync = false;
  // A shown window has the screen's size (--window, or the headless default).
  windowOptions.width = options.visible ? Screen::width() : 64;
  windowOptions.height = options.visible ? Screen::height() : 64;
  windowOptions.api = options.gles ? GraphicsApi::OpenGLES30 : GraphicsApi::OpenGL33;
  auto window = std::make_unique<RenderWindow>(engine, GlWindow::Open(windowOptions, error));
  if (!*window) return nullptr;
  RenderSystem& renderer =
      engine.AddSystem<RenderSystem>(engine, windowOptions.api, options.visible ? window->get() : nullptr);
  // The picture takes the screen's size even when the hidden window is only 64 x 64.
  renderer.SetFrameSize(Screen::width(), Screen::height());
  if (!renderer.Initialize(error)) return nullptr;
  if (options.visible) engine.AddSystem<DrainWindowEvents>();
  return window;
}

}  // namespace qv
