#include <emscripten/html5.h>

#include "engine/render/gl_window.h"

namespace qv {

// SDL's window is the page's canvas.
void DrawableSize(SDL_Window* /*window*/, int& width, int& height) {
  if (emscripten_get_canvas_element_size("#canvas", &width, &height) != EMSCRIPTEN_RESULT_SUCCESS) width = height = 0;
}

}  // namespace qv
