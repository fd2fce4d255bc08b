#pragma once
// A MeshData uploaded to the GPU: one vertex array with position, normal, uv
// and colour, an index buffer and the material slots. Owned by the mesh
// cache of the renderer; needs its GL context current.

#include <vector>

#include "engine/render/gl_api.h"
#include "engine/render/mesh_data.h"

namespace qv {

class GpuMesh {
 public:
  explicit GpuMesh(const MeshData& mesh);
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  // Draws one slot's triangles; slots past the last draw nothing.
  void DrawSlot(std::size_t slot) const;
  std::size_t SlotCount() const { return slots_.size(); }
  const Bounds& bounds() const { return bounds_; }

 private:
  GLuint vao_ = 0;
  GLuint vbo_ = 0;
  GLuint ibo_ = 0;
  std::vector<Submesh> slots_;
  Bounds bounds_;
};

}  // namespace qv
