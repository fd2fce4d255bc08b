#pragma once
// One linked GLSL program with its uniform locations looked up by name and
// cached. Owned by the renderer; needs its GL context current.

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/math.h"
#include "engine/render/gl_api.h"

namespace qv {

class ShaderProgram {
 public:
  ShaderProgram() = default;
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // Compiles both stages with the API's prelude and `defines` (lines of
  // #define) and links them. On failure returns false with `error` naming
  // the program and the compiler's log.
  bool Build(GraphicsApi api, std::string_view name, std::string_view vertexSource,
             std::string_view fragmentSource, std::string& error, std::string_view defines = {});

  void Use() const { glUseProgram(program_); }
  GLuint id() const { return program_; }

  void Set(std::string_view uniform, int value);
  void Set(std::string_view uniform, float value);
  void Set(std::string_view uniform, const Vec2& value);
  void Set(std::string_view uniform, const Vec3& value);
  void Set(std::string_view uniform, const Vec4& value);
  void Set(std::string_view uniform, const Color& value);
  void Set(std::string_view uniform, const Mat4& value);

 private:
  GLint Location(std::string_view uniform);

  GLuint program_ = 0;
  std::unordered_map<std::string, GLint> locations_;
};

}  // namespace qv
