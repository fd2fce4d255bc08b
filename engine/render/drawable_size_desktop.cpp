#include <SDL.h>

#include "engine/render/gl_window.h"

namespace qv {

void DrawableSize(SDL_Window* window, int& width, int& height) { SDL_GL_GetDrawableSize(window, &width, &height); }

}  // namespace qv
