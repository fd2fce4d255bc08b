#pragma once
// An SDL2 window with an OpenGL 3.3 core or OpenGL ES 3.0 context, made
// current on creation. Resizable and high-DPI aware; hidden windows serve
// offscreen drawing (tests, benchmarks, headless captures). Owned by the
// host, which must keep it alive while the renderer runs.

#include <memory>
#include <string>

#include "engine/render/gl_api.h"

struct SDL_Window;

namespace qv {

struct GlWindowOptions {
  std::string title = "Quorvel";
  int width = 1280;
  int height = 720;
  bool visible = true;
  bool fullscreen = false;
  GraphicsApi api = GraphicsApi::OpenGL33;
  // Waits for the display between frames.
  bool vsync = true;
};

// Size in pixels of a window's drawable area: on the desktop what the GL
// context draws into, in the browser the page's canvas (whose pixels the
// browser host sets), which SDL does not follow.
void DrawableSize(SDL_Window* window, int& width, int& height);

class GlWindow {
 public:
  // Null with `error` saying what SDL or the driver refused.
  static std::unique_ptr<GlWindow> Open(const GlWindowOptions& options, std::string& error);
  ~GlWindow();
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;

  SDL_Window* window() const { return window_; }
  GraphicsApi api() const { return api_; }
  // Size in pixels of the drawable area (larger than the window's size on
  // high-DPI screens).
  int drawableWidth() const;
  int drawableHeight() const;
  void Present();
  void SetFullscreen(bool fullscreen);
  bool fullscreen() const { return fullscreen_; }
  // "OpenGL 4.5 (Core Profile) Mesa …" — what the driver gave.
  std::string Description() const;

 private:
  GlWindow() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  GraphicsApi api_ = GraphicsApi::OpenGL33;
  bool fullscreen_ = false;
};

}  // namespace qv
