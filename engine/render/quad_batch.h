#pragma once
// Collects quads (sprites, particles, glyphs, interface images) into one
// streamed vertex buffer and draws them with the quad shader in as few calls
// as the texture changes allow. Owned by the renderer; GL context current.

#include <array>
#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/frame_damage.h"
#include "engine/render/gl_api.h"

namespace qv {

// What the quad shader does with the texture of a quad.
enum class QuadMode { Texture = 0, DistanceField = 1, Flat = 2 };

struct QuadVertex {
  Vec3 position;
  Vec2 uv;
  Color color;
  Vec2 params;  // mode, softness
};

class QuadBatch {
 public:
  QuadBatch();
  ~QuadBatch();
  QuadBatch(const QuadBatch&) = delete;
  QuadBatch& operator=(const QuadBatch&) = delete;

  // Corners bottom-left, top-left, top-right, bottom-right; uv min is the
  // top-left of the picture (v = 0 is its first row).
  void Add(const std::array<Vec3, 4>& corners, Vec2 uvMin, Vec2 uvMax, const Color& color,
           QuadMode mode = QuadMode::Texture, float softness = 0);
  // Draws what was added, then empties: with the program and texture that
  // the ready function binds for the quads' mode (nothing is drawn when it
  // returns false), or with those bound when there is none. Quads of
  // another mode than those waiting are drawn after a flush of their own.
  void Flush();
  using Ready = std::function<bool(QuadMode)>;
  void SetReady(Ready ready) { ready_ = std::move(ready); }
  bool Empty() const { return vertices_.empty(); }
  // While set, Flush signs what was added instead of drawing it.
  void SignInto(Signature* signature) { signing_ = signature; }
  std::size_t drawCalls() const { return drawCalls_; }
  void ResetStats() { drawCalls_ = 0; }

 private:
  GLuint vao_ = 0;
  GLuint vbo_ = 0;
  GLuint ibo_ = 0;
  std::size_t capacityQuads_ = 0;
  std::vector<QuadVertex> vertices_;
  QuadMode mode_ = QuadMode::Texture;
  Ready ready_;
  std::size_t drawCalls_ = 0;
  Signature* signing_ = nullptr;
};

}  // namespace qv
