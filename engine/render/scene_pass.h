#pragma once
// Draws the 3D view of one frame: the sky, opaque meshes, then blob shadows,
// and everything transparent or additive (meshes, glows, particles, 3D text)
// sorted back to front by distance from the camera. Owned by the render
// system, which hands it the programs and caches.

#include <array>
#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/render/frame_damage.h"
#include "engine/render/frame_view.h"
#include "engine/render/gpu_cache.h"
#include "engine/render/mesh_programs.h"
#include "engine/render/quad_batch.h"
#include "engine/render/quad_programs.h"
#include "engine/render/shader_program.h"
#include "engine/render/text_renderer.h"

namespace qv {

class Engine;
class MeshRenderer;
struct Material;

struct ScenePrograms {
  MeshPrograms* mesh;
  ShaderProgram* sky;
  ShaderProgram* skySun;  // the sky with the sun's disc and halo
  QuadPrograms* quad;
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

  using Clock = std::chrono::steady_clock;
  // Collects and sorts what the frame draws, for a frame of this many pixels;
  // `view` must live until Draw. With `makeUntil`, the meshes and textures
  // not made yet are made only until then, and what they are for is left
  // out of this frame (complete() says whether anything was): a scene
  // hidden under a loading screen is made over several frames that way.
  void Prepare(Engine& engine, const FrameView& view, int width, int height,
               std::optional<Clock::time_point> makeUntil = std::nullopt);
  // Whether the last Prepare collected everything the scene draws.
  bool complete() const { return complete_; }
  // Draws what Prepare collected (within the scissor box, when one is set).
  void Draw(const FrameView& view);
  // Draws what Prepare collected from the `first`th item on (opaque meshes,
  // the sky, the shadows, then the rest back to front), one at a time until
  // `deadline` has passed, and returns the index after the last one drawn:
  // a scene hidden under a loading screen is drawn this way, so that the
  // shaders its states need are compiled over several frames.
  std::size_t DrawSome(const FrameView& view, std::size_t first, std::chrono::steady_clock::time_point deadline);
  std::size_t itemCount() const { return opaque_.size() + 2 + sorted_.size(); }
  const SceneStats& stats() const { return stats_; }
  // What Prepare collected, drawn or not.
  std::size_t opaqueCount() const { return opaque_.size(); }
  std::size_t transparentCount() const { return sorted_.size(); }
  // What Prepare collected, in drawing order (the sky, drawn from the view
  // alone, has none).
  const std::vector<Footprint>& footprints() const { return footprints_; }

 private:
  struct MeshItem {
    const GpuMesh* mesh;
    std::size_t slot;
    const Material* material;
    Mat4 model;
    Vec3 scale;
    Color tint;
    float distance;  // from the camera to the centre of the bounds
    Footprint footprint;
  };
  // Transparent things of any kind, drawn farthest first.
  struct SortedItem {
    float distance;
    std::function<void()> draw;
    Footprint footprint;
  };
  struct ShadowQuad {
    std::array<Vec3, 4> corners;
    Color color;
  };

  // The renderer's material in that slot; an unknown name is reported once.
  const Material& MaterialFor(const MeshRenderer& renderer, int slot);
  // The sky's program the view needs (without the sun unless its halo can
  // reach the screen), or both, one after the other.
  enum class SkyPrograms { shown, both };
  void DrawSky(const FrameView& view, SkyPrograms which = SkyPrograms::shown);
  void Collect(Engine& engine, const FrameView& view, std::optional<Clock::time_point> makeUntil);
  void CollectQuads(Engine& engine, const FrameView& view);
  void SetMeshFrameUniforms(ShaderProgram& program, const FrameView& view);
  void DrawMesh(const MeshItem& item, const FrameView& view);
  Footprint FootprintOf(const MeshItem& item, const FrameView& view) const;
  void ApplyBlend(const Material& material);
  void BeginQuads(const FrameView& view, bool additive);
  void CollectShadows(Engine& engine, const FrameView& view);
  void DrawShadows(const FrameView& view);

  ScenePrograms programs_;
  GpuCache& cache_;
  QuadBatch& batch_;
  TextRenderer* text_;
  std::vector<MeshItem> opaque_;
  std::vector<MeshItem> transparentMeshes_;
  std::vector<SortedItem> sorted_;
  // Mesh programs whose uniforms of the frame are set.
  std::vector<const ShaderProgram*> framePrograms_;
  std::vector<ShadowQuad> shadows_;
  std::vector<Footprint> footprints_;
  int width_ = 1;
  int height_ = 1;
  bool complete_ = true;
  SceneStats stats_;
  GLuint emptyVao_ = 0;
  std::set<std::string> reportedMaterials_;
};

}  // namespace qv
