/*
 * Searches the context's indexed extension list for an exact name, so a GL context must be current
 * when it is called.
 */
#include "engine/render/gl_api.h"

namespace qv {

bool HasGlExtension(std::string_view name) {
  GLint count = 0;
  glGetIntegerv(GL_NUM_EXTENSIONS, &count);
  for (GLint i = 0; i < count; ++i) {
    const auto* extension = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
    if (extension && name == extension) return true;
  }
  return false;
}

}  // namespace qv
