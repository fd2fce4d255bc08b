/*
 * Opens an SDL window with a GL context and manages both handles until destruction. Open goes
 * through a fixed order: video system, context attributes, window, context, swap interval. A
 * failure on the way to the context fills `error` and returns null.
 */
#include "engine/render/gl_window.h"

#include <SDL.h>

namespace qv {

namespace {

// The video system stays up once started: reconnecting to the display for
// every window (tests open many) is slow and, on a loaded X server, fails now
// and then.
bool StartVideo(std::string& error) {
  static bool started = false;
  if (started) return true;
  // `started` is set only on success, so after a failure the next Open tries again.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot start the video system: ") + SDL_GetError();
    return false;
  }
  started = true;
  return true;
}

}  // namespace

std::unique_ptr<GlWindow> GlWindow::Open(const GlWindowOptions& options, std::string& error) {
  if (!StartVideo(error)) return nullptr;
  // SDL keeps these attributes globally, so values from an earlier window are cleared first. They
  // have to be set before the window is created.
  SDL_GL_ResetAttributes();
  if (options.api == GraphicsApi::OpenGLES30) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  } else {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  }
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // Requests no depth bits for the window's own framebuffer; SDL treats the size as a minimum, so
  // the driver may still give some.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // Exists before the SDL handles, so that the early returns below release them through the
  // destructor. The constructor is private, which rules out make_unique.
  std::unique_ptr<GlWindow> w(new GlWindow());
  w->api_ = options.api;
  w->fullscreen_ = options.fullscreen;
  w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                options.height, flags);
  if (!w->window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    error = std::string(options.api == GraphicsApi::OpenGLES30 ? "no OpenGL ES 3.0 context: " : "no OpenGL 3.3 context: ") +
            SDL_GetError();
    return nullptr;
  }
  SDL_GL_MakeCurrent(w->window_, w->context_);
  // -1 asks for adaptive sync, where a late frame is shown at once instead of waiting for another
  // refresh; where it is refused, plain sync is used.
  if (options.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  if (!options.vsync) SDL_GL_SetSwapInterval(0);
  return w;
}

// The context goes before the window it was made for. Either may be null when Open gave up
// halfway.
GlWindow::~GlWindow() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
}

int GlWindow::drawableWidth() const {
  int w = 0, h = 0;
  DrawableSize(window_, w, h);
  return w;
}

int GlWindow::drawableHeight() const {
  int w = 0, h = 0;
  DrawableSize(window_, w, h);
  return h;
}

void GlWindow::Present() { SDL_GL_SwapWindow(window_); }

void GlWindow::SetFullscreen(bool fullscreen) {
  // The flag changes only when SDL accepted the switch, so fullscreen() keeps telling the actual
  // mode.
  if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = fullscreen;
}

std::string GlWindow::Description() const {
  // glGetString can return null, from which no std::string may be built.
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return std::string(version ? version : "?") + " on " + (renderer ? renderer : "?");
}

}  // namespace qv
