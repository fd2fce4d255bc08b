#pragma once
// The OpenGL entry points (through libepoxy) and the two APIs the renderer
// targets. Shaders are written once in the common subset of GLSL 3.30 and
// GLSL ES 3.00; only the version line differs.

#include <epoxy/gl.h>

#include <string>

namespace qv {

enum class GraphicsApi { OpenGL33, OpenGLES30 };

// "#version 330 core" or "#version 300 es" plus the default precisions ES needs.
std::string ShaderPrelude(GraphicsApi api);

}  // namespace qv
