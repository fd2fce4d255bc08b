/*
 * Quads gather as vertices in a CPU list until Flush uploads them and draws the lot in one indexed
 * call. The index buffer is filled once at construction, since the pattern is the same for each
 * quad. Only quads of one mode wait at a time, and the caller must flush before changing what they
 * are drawn with, and again after the last Add.
 */
#include "engine/render/quad_batch.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace qv {
namespace {
// Four corners a quad: a batch's vertices are numbered within 16 bits.
constexpr std::size_t maxQuads = 16384;
// The last vertex is number 16384 * 4 - 1 = 65535, the largest a 16-bit index can hold.
static_assert(maxQuads * 4 - 1 <= 0xffff);
}

QuadBatch::QuadBatch() {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const auto stride = static_cast<GLsizei>(sizeof(QuadVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, params)));
  std::vector<std::uint16_t> indices;
  indices.reserve(maxQuads * 6);
  for (std::size_t q = 0; q < maxQuads; ++q) {
    // Quad 1 starts at vertex 4, so its indices are 4, 7, 6 and 4, 6, 5.
    const auto b = static_cast<std::uint16_t>(q * 4);
    // Counter-clockwise on screen for quads given bottom-left first.
    for (int corner : {0, 3, 2, 0, 2, 1}) indices.push_back(static_cast<std::uint16_t>(b + corner));
  }
  // The vertex array records this binding, so it must be made while vao_ is bound; Flush then gets
  // the indices by binding vao_ alone.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
               indices.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
}

QuadBatch::~QuadBatch() {
  glDeleteBuffers(1, &ibo_);
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

void QuadBatch::Add(const std::array<Vec3, 4>& c, Vec2 uvMin, Vec2 uvMax, const Color& color, QuadMode mode,
                    float softness) {
  // Must run before mode_ is overwritten, because Flush hands the mode of the waiting quads to
  // ready_.
  if (vertices_.size() / 4 >= maxQuads || (!vertices_.empty() && mode != mode_)) Flush();
  mode_ = mode;
  const Vec2 params{static_cast<float>(mode), softness};
  vertices_.push_back({c[0], {uvMin.x, uvMax.y}, color, params});
  vertices_.push_back({c[1], {uvMin.x, uvMin.y}, color, params});
  vertices_.push_back({c[2], {uvMax.x, uvMin.y}, color, params});
  vertices_.push_back({c[3], {uvMax.x, uvMax.y}, color, params});
}

void QuadBatch::Flush() {
  if (vertices_.empty()) return;
  // Comes before the ready_ test, so signing binds no program and makes no draw call.
  if (signing_) {
    signing_->AddBytes(vertices_.data(), vertices_.size() * sizeof(QuadVertex));
    vertices_.clear();
    return;
  }
  if (ready_ && !ready_(mode_)) {
    vertices_.clear();
    return;
  }
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const std::size_t quads = vertices_.size() / 4;
  // The buffer only grows: 10 quads allocate room for 256, and a later 300 reallocate it to 300.
  // Smaller batches reuse the storage.
  if (quads > capacityQuads_) {
    capacityQuads_ = std::max(quads, std::size_t{256});
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacityQuads_ * 4 * sizeof(QuadVertex)), nullptr,
                 GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(QuadVertex)),
                  vertices_.data());
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_SHORT, nullptr);
  ++drawCalls_;
  vertices_.clear();
}

}  // namespace qv
