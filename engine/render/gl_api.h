#pragma once
// The OpenGL entry points and the two APIs the renderer targets. Shaders are
// written once in the common subset of GLSL 3.30 and GLSL ES 3.00; only the
// version line differs. The desktop loads its entry points through libepoxy;
// the browser's WebGL 2 is OpenGL ES 3.0 with the entry points built in.

#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#include <GLES2/gl2ext.h>
#else
#include <epoxy/gl.h>
#endif

#include <string>
#include <string_view>

namespace qv {

enum class GraphicsApi { OpenGL33, OpenGLES30 };

// "#version 330 core" or "#version 300 es" plus the default precisions ES needs.
std::string ShaderPrelude(GraphicsApi api);

// Whether the current context offers the extension ("GL_EXT_…").
bool HasGlExtension(std::string_view name);

}  // namespace qv
