/*
 * Builds GLSL programs and sets their uniforms by name. Build joins the prelude, the defines and
 * each stage's source, compiles and links them, and replaces the held program only on success. The
 * setters then go through Location, whose cache belongs to the program currently held.
 */
#include "engine/render/shader_program.h"

#include <vector>

#include <glm/gtc/type_ptr.hpp>

namespace qv {
namespace {

// Returns 0 on failure, with the driver's message in log and the shader object already deleted;
// otherwise the caller owns the shader.
GLuint Compile(GLenum stage, const std::string& source, std::string& log) {
  const GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed char, so that an empty log still reads as a terminated string.
    std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1));
    glGetShaderInfoLog(shader, length, nullptr, text.data());
    log = text.data();
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

// The #version line has to come first in a shader, so this goes before the defines. GLSL ES has no
// default float precision in fragment shaders, hence the precision lines.
std::string ShaderPrelude(GraphicsApi api) {
  if (api == GraphicsApi::OpenGLES30) {
    return "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision mediump sampler2D;\n";
  }
  return "#version 330 core\n";
}

ShaderProgram::~ShaderProgram() {
  if (program_) glDeleteProgram(program_);
}

bool ShaderProgram::Build(GraphicsApi api, std::string_view name, std::string_view vertexSource,
                          std::string_view fragmentSource, std::string& error, std::string_view defines) {
  const std::string prelude = ShaderPrelude(api) + std::string(defines);
  std::string log;
  const GLuint vs = Compile(GL_VERTEX_SHADER, prelude + std::string(vertexSource), log);
  if (!vs) {
    error = "shader " + std::string(name) + ": vertex stage: " + log;
    return false;
  }
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, prelude + std::string(fragmentSource), log);
  if (!fs) {
    glDeleteShader(vs);
    error = "shader " + std::string(name) + ": fragment stage: " + log;
    return false;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // The linked program keeps its own executable, so the stages can go whether or not linking
  // worked; a shader still attached would only be marked for deletion.
  glDetachShader(program, vs);
  glDetachShader(program, fs);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1));
    glGetProgramInfoLog(program, length, nullptr, text.data());
    error = "shader " + std::string(name) + ": link: " + text.data();
    glDeleteProgram(program);
    return false;
  }
  // Reached only after a good link: a failed rebuild leaves the previous program and its locations
  // usable.
  if (program_) glDeleteProgram(program_);
  program_ = program;
  // Locations are valid for one linked program only.
  locations_.clear();
  return true;
}

GLint ShaderProgram::Location(std::string_view uniform) {
  auto it = locations_.find(std::string(uniform));
  if (it != locations_.end()) return it->second;
  const GLint location = glGetUniformLocation(program_, std::string(uniform).c_str());
  // A location of -1 is cached too. GL ignores uniform calls on -1, so setting a uniform that the
  // defines left out does nothing.
  locations_.emplace(std::string(uniform), location);
  return location;
}

// The glUniform calls act on the program in use, so Use must come before any Set.
void ShaderProgram::Set(std::string_view u, int v) { glUniform1i(Location(u), v); }
void ShaderProgram::Set(std::string_view u, float v) { glUniform1f(Location(u), v); }
void ShaderProgram::Set(std::string_view u, const Vec2& v) { glUniform2f(Location(u), v.x, v.y); }
void ShaderProgram::Set(std::string_view u, const Vec3& v) { glUniform3f(Location(u), v.x, v.y, v.z); }
void ShaderProgram::Set(std::string_view u, const Vec4& v) { glUniform4f(Location(u), v.x, v.y, v.z, v.w); }
void ShaderProgram::Set(std::string_view u, const Color& v) { glUniform4f(Location(u), v.r, v.g, v.b, v.a); }
void ShaderProgram::Set(std::string_view u, const Mat4& v) {
  glUniformMatrix4fv(Location(u), 1, GL_FALSE, glm::value_ptr(v));
}

}  // namespace qv
