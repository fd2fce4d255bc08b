#pragma once
// The forward renderer, run in the engine's render phase: the main camera's
// view (sky, opaque, shadows, transparent back to front), the camera's
// image effects (anti-aliasing, bloom, colour grading, each only when its
// component is enabled; grading without the others or gamma is done by the
// scene's own shaders), then the interface, into an offscreen frame that
// is shown in the window and can be captured. Installed by the host with
// its GL context current; the context must outlive the system.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/frame_damage.h"
#include "engine/render/gl_api.h"
#include "engine/render/post_effects.h"

namespace qv {

class Camera;
struct FrameView;
class GlWindow;
class GpuCache;
class MeshPrograms;
class QuadBatch;
class QuadPrograms;
class RenderTarget;
class ScenePass;
class ShaderProgram;
class TextRenderer;
class UiPass;

// A captured frame: RGBA rows, top row first, opaque.
struct FramePixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

struct RenderStats {
  std::size_t opaqueDraws = 0;
  std::size_t transparentDraws = 0;
  std::size_t interfaceGraphics = 0;
  bool bloom = false;
  bool grading = false;
  bool smoothed = false;  // edges smoothed by the anti-aliasing pass
  long long redrawnPixels = 0;  // the rest was kept from the frame before
  bool sceneHidden = false;  // under an image over the whole screen, only the interface was drawn
};

class RenderSystem : public EngineSystem {
 public:
  static constexpr int order_ = 100;

  // With a window the frame follows its drawable size and is presented;
  // without one (a hidden context of the caller's) it has SetFrameSize's size.
  RenderSystem(Engine& engine, GraphicsApi api, GlWindow* window = nullptr);
  ~RenderSystem() override;
  int order() const override { return order_; }

  // Builds the shaders every frame needs (those of the image effects when
  // first asked for); false with `error` naming the one that failed.
  bool Initialize(std::string& error);
  void Render() override;
  // Draws and presents the current scene now, whether frames draw or not.
  void RenderNow();
  // False: frames pass without drawing, for a host that shows only where
  // time stopped after many frames run at once.
  bool drawsEachFrame = true;
  // False: every frame is drawn whole, even where nothing changed or an
  // image over the whole screen hides the scene.
  bool keepUnchangedPixels = true;
  void CountHeld(Holdings& held) const override;
  void SceneLoaded(std::string_view name) override;
  // Draws the current scene into the frame now, without presenting it.
  void DrawFrame();

  void SetFrameSize(int width, int height);
  // Draws at this size and scales up to the window (the reduced resolution
  // of graphics level 1); zero means the full drawable size. With a
  // GraphicsSettings installed, its values win each frame.
  void SetResolution(int width, int height);
  // Engine quality preset: 0 or 1.
  void SetQualityLevel(int level);
  int qualityLevel() const { return quality_; }

  // The last frame drawn; empty before the first.
  FramePixels ReadFrame() const;
  const RenderStats& stats() const { return stats_; }
  GraphicsApi api() const { return api_; }

 private:
  void FrameSize(int& width, int& height) const;
  struct ImageEffects {
    BloomSettings bloom;
    GradingSettings grading;
    bool smoothEdges = false;
    bool gradeInScene = false;
  };
  static ImageEffects ReadImageEffects(const Camera* camera);
  // Whether the effects need a pass of their own; the pass's programs are
  // built the first time one does, so that a graphics level without image
  // effects never holds them. False (reported once) when they do not build,
  // and the effects are then left out.
  bool NeedsPostPass(const ImageEffects& effects);
  // Image effects and the interface after the 3D view; returns the target
  // that holds the finished frame.
  const RenderTarget* Finish(const ImageEffects& effects, int width, int height);
  // The parts of the frame that must be drawn again; none when nothing changed.
  std::vector<PixelRect> Regions(const FrameView& view, const ImageEffects& effects, std::uint64_t interface, int width,
                                 int height);
  // A frame whose interface covers the whole screen (a loading screen): the
  // interface alone is drawn, and the hidden scene a little each frame until
  // `until`, so that its meshes, textures and shaders are ready when it shows.
  void DrawCovered(const FrameView& view, const ImageEffects& effects, std::uint64_t interface, int width, int height,
                   std::chrono::steady_clock::time_point until);

  Engine& engine_;
  GraphicsApi api_;
  GlWindow* window_;
  int frameWidth_ = 1280;
  int frameHeight_ = 720;
  int resolutionWidth_ = 0;
  int resolutionHeight_ = 0;
  int quality_ = 0;
  bool initialized_ = false;
  std::unique_ptr<MeshPrograms> mesh_;
  std::unique_ptr<QuadPrograms> quad_;
  std::unique_ptr<ShaderProgram> sky_, skySun_, brightPass_, blur_, composite_;
  enum class PostBuild { notYet, built, failed } postBuild_ = PostBuild::notYet;
  std::unique_ptr<GpuCache> cache_;
  std::unique_ptr<QuadBatch> batch_;
  std::unique_ptr<TextRenderer> text_;
  std::unique_ptr<ScenePass> scenePass_;
  std::unique_ptr<UiPass> uiPass_;
  std::unique_ptr<PostEffects> post_;
  std::unique_ptr<RenderTarget> scene_, final_;
  const RenderTarget* shown_ = nullptr;
  RenderStats stats_;
  FrameDamage damage_;
  std::size_t warmed_ = 0;  // items of the hidden scene drawn so far
  bool postWarmed_ = false;
  bool freshScene_ = false;  // no frame drawn since the scene was loaded
  std::optional<std::uint64_t> coveredBy_;  // the interface of the last frame, when it hid the scene
};

}  // namespace qv
