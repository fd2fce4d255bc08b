#pragma once
// Draws the 3D view of one frame: the sky, opaque meshes, then blob shadows,
// and everything transparent or additive (meshes, glows, particles, 3D text)
// sorted back to front by distance from the camera. Owned by the render
// system, which hands it the programs and caches.

#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/render/frame_view.h"
#include "engine/render/gpu_cache.h"
#include "engine/render/mesh_programs.h"
#include "engine/render/quad_batch.h"
#include "engine/render/shader_program.h"
#include "engine/render/text_renderer.h"

namespace qv {

class Engine;
class MeshRenderer;
struct Material;

struct ScenePrograms {
  MeshPrograms* mesh;
  ShaderProgram* sky;
  ShaderProgram* quad;
};

struct SceneStats {
  std::size_t opaqueDraws = 0;
  std::size_t transparentDraws = 0;
};

class ScenePass {
 public:
  ScenePass(ScenePrograms programs, GpuCache& cache, QuadBatch& batch, TextRenderer* text)
      : programs_(programs), cache_(cache), batch_(batch), text_(text) {}
  ~ScenePass();
  ScenePass(const ScenePass&) = delete;
  ScenePass& operator=(const ScenePass&) = delete;

  void Draw(Engine& engine, const FrameView& view);
  const SceneStats& stats() const { return stats_; }

 private:
  struct MeshItem {
    const GpuMesh* mesh;
    std::size_t slot;
    const Material* material;
    Mat4 model;
    Vec3 scale;
    Color tint;
    float distance;  // from the camera to the centre of the bounds
  };
  // Transparent things of any kind, drawn farthest first.
  struct SortedItem {
    float distance;
    std::function<void()> draw;
  };

  // The renderer's material in that slot; an unknown name is reported once.
  const Material& MaterialFor(const MeshRenderer& renderer, int slot);
  void DrawSky(const FrameView& view);
  void Collect(Engine& engine, const FrameView& view);
  void CollectQuads(Engine& engine, const FrameView& view);
  void SetMeshFrameUniforms(ShaderProgram& program, const FrameView& view);
  void DrawMesh(const MeshItem& item, const FrameView& view);
  void ApplyBlend(const Material& material);
  void BeginQuads(const FrameView& view, bool additive);
  void DrawShadows(Engine& engine, const FrameView& view);

  ScenePrograms programs_;
  GpuCache& cache_;
  QuadBatch& batch_;
  TextRenderer* text_;
  std::vector<MeshItem> opaque_;
  std::vector<MeshItem> transparentMeshes_;
  std::vector<SortedItem> sorted_;
  // Mesh programs whose uniforms of the frame are set.
  std::vector<const ShaderProgram*> framePrograms_;
  SceneStats stats_;
  GLuint emptyVao_ = 0;
  std::set<std::string> reportedMaterials_;
};

}  // namespace qv
