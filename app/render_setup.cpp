#include "app/render_setup.h"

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
  if (auto* scenes = dynamic_cast<SceneRegistry*>(engine.sceneCatalog())) AddRenderDemo(*scenes);
}

RenderWindow::RenderWindow(Engine& engine, std::unique_ptr<GlWindow> window)
    : engine_(engine), window_(std::move(window)) {}

RenderWindow::~RenderWindow() { engine_.RemoveSystem<RenderSystem>(); }

std::unique_ptr<RenderWindow> SetUpOffscreen(Engine& engine, const CommandLine& options, std::string& error) {
  if (!options.offscreen) return nullptr;
  GlWindowOptions windowOptions;
  windowOptions.visible = false;
  windowOptions.vsync = false;
  windowOptions.width = 64;
  windowOptions.height = 64;
  windowOptions.api = options.gles ? GraphicsApi::OpenGLES30 : GraphicsApi::OpenGL33;
  auto window = std::make_unique<RenderWindow>(engine, GlWindow::Open(windowOptions, error));
  if (!*window) return nullptr;
  RenderSystem& renderer = engine.AddSystem<RenderSystem>(engine, windowOptions.api);
  renderer.SetFrameSize(Screen::width(), Screen::height());
  if (!renderer.Initialize(error)) return nullptr;
  return window;
}

}  // namespace qv
