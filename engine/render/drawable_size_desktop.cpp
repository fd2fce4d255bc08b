#include <SDL.h>
#include <SDL_syswm.h>

#include "engine/render/gl_window.h"

namespace qv {

void DrawableSize(SDL_Window* window, int& width, int& height) {
  SDL_GL_GetDrawableSize(window, &width, &height);
#if defined(QV_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
  // SDL takes a window sent to full screen (or back) for the size it asked
  // for at once, and keeps that size when no window manager carries the
  // change out; the picture is drawn at the size the X server gives the
  // window, so that it always fills the window whole.
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes)) {
      width = attributes.width;
      height = attributes.height;
    }
  }
#endif
}

}  // namespace qv
