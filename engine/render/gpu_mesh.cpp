/*
 * Copies a mesh into GL buffers on construction and draws it one material slot at a time. The
 * vertex array remembers the attribute layout and the index buffer, so DrawSlot binds nothing
 * else. Slots and bounds are copied, so the MeshData may go afterwards.
 */
#include "engine/render/gpu_mesh.h"

#include <cstddef>

namespace qv {

GpuMesh::GpuMesh(const MeshData& mesh) : slots_(mesh.Slots()), bounds_(mesh.bounds) {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)),
               mesh.vertices.data(), GL_STATIC_DRAW);
  // This binding is recorded in the vertex array, so it must happen while vao_ is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  // With a buffer bound, the last argument is a byte offset into it, not an address.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
  // Unbound so that a later index buffer binding does not replace this mesh's own.
  glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
  glDeleteBuffers(1, &ibo_);
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

void GpuMesh::DrawSlot(std::size_t slot) const {
  if (slot >= slots_.size() || slots_[slot].indexCount == 0) return;
  glBindVertexArray(vao_);
  // The offset is in bytes: firstIndex 36 starts at 36 * 4 = 144.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(slots_[slot].indexCount), GL_UNSIGNED_INT,
                 reinterpret_cast<void*>(static_cast<std::size_t>(slots_[slot].firstIndex) * sizeof(std::uint32_t)));
}

}  // namespace qv
