#include "engine/render/render_system.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <chrono>

#include "engine/core/log.h"
#include "engine/input/screen.h"
#include "engine/render/antialiasing.h"
#include "engine/render/brightness_contrast_gamma.h"
#include "engine/render/camera.h"
#include "engine/render/gl_window.h"
#include "engine/render/graphics_settings.h"
#include "engine/render/mesh_programs.h"
#include "engine/render/mobile_bloom.h"
#include "engine/render/post_effects.h"
#include "engine/render/quad_programs.h"
#include "engine/render/render_target.h"
#include "engine/render/scene_pass.h"
#include "engine/render/shader_sources.h"
#include "engine/render/ui_pass.h"
#include "engine/ui/text.h"

namespace qv {
namespace {

// Frame buffers and textures (the software driver's among them) are megabytes
// each and come and go with the graphics level and the window size. glibc
// would raise its mmap threshold after the first is freed and from then on
// keep them in the heap, where freed ones stay resident; a fixed threshold
// gives them back to the system when they go. The heap keeps a few megabytes
// of free top so that each frame's short-lived buffers do not grow and
// shrink it every frame.
void KeepLargeBuffersReturnable() {
#if defined(__GLIBC__)
  constexpr int largeBuffer = 1 << 20;
  mallopt(M_MMAP_THRESHOLD, largeBuffer);
  mallopt(M_TRIM_THRESHOLD, 8 * largeBuffer);
#endif
}

template <class T>
T* EnabledOn(const Camera* camera) {
  if (!camera) return nullptr;
  T* effect = camera->GetComponent<T>();
  return effect && effect->enabled() ? effect : nullptr;
}

}  // namespace

RenderSystem::RenderSystem(Engine& engine, GraphicsApi api, GlWindow* window)
    : engine_(engine), api_(api), window_(window) {}

RenderSystem::~RenderSystem() = default;

bool RenderSystem::Initialize(std::string& error) {
  KeepLargeBuffersReturnable();
  sky_ = std::make_unique<ShaderProgram>();
  if (!sky_->Build(api_, shaders::sky.name, shaders::sky.vertex, shaders::sky.fragment, error)) return false;
  // The interface's sprites now, so that a fault in the quads' source shows
  // at start; the other kinds are built as they are first drawn.
  quad_ = std::make_unique<QuadPrograms>(api_);
  if (!quad_->Prepare(shaders::quadTexture, error)) return false;
  skySun_ = std::make_unique<ShaderProgram>();
  if (!skySun_->Build(api_, "sky with the sun", shaders::sky.vertex, shaders::sky.fragment, error,
                      shaders::skySunDefine)) {
    return false;
  }
  // The image effects' programs are built when a camera first asks for one.
  brightPass_ = std::make_unique<ShaderProgram>();
  blur_ = std::make_unique<ShaderProgram>();
  composite_ = std::make_unique<ShaderProgram>();
  mesh_ = std::make_unique<MeshPrograms>(api_);
  // The plain lit program now, so that a fault in the shared source shows
  // at start; the others are built as materials first ask for them.
  if (!mesh_->Prepare(shaders::meshLit, error)) return false;
  cache_ = std::make_unique<GpuCache>();
  batch_ = std::make_unique<QuadBatch>();
  std::string fontError;
  if (const Font* font = Text::InterfaceFont(fontError)) {
    text_ = std::make_unique<TextRenderer>(*font);
  } else {
    Log::Warning("render: texts are not drawn: " + fontError);
  }
  scenePass_ = std::make_unique<ScenePass>(ScenePrograms{mesh_.get(), sky_.get(), skySun_.get(), quad_.get()},
                                           *cache_, *batch_, text_.get());
  uiPass_ = std::make_unique<UiPass>(*quad_, *cache_, *batch_, text_.get());
  post_ = std::make_unique<PostEffects>(PostPrograms{brightPass_.get(), blur_.get(), composite_.get()});
  scene_ = std::make_unique<RenderTarget>();
  final_ = std::make_unique<RenderTarget>();
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CCW);
  initialized_ = true;
  return true;
}

void RenderSystem::SetFrameSize(int width, int height) {
  frameWidth_ = width;
  frameHeight_ = height;
}

void RenderSystem::SetResolution(int width, int height) {
  resolutionWidth_ = width;
  resolutionHeight_ = height;
}

void RenderSystem::SetQualityLevel(int level) {
  quality_ = level >= 1 ? 1 : 0;
  if (cache_) cache_->SetHighQuality(quality_ == 1);
}

void RenderSystem::FrameSize(int& width, int& height) const {
  width = window_ ? window_->drawableWidth() : frameWidth_;
  height = window_ ? window_->drawableHeight() : frameHeight_;
  if (resolutionWidth_ > 0 && resolutionHeight_ > 0) {
    width = std::min(width, resolutionWidth_);
    height = std::min(height, resolutionHeight_);
  }
}

void RenderSystem::Render() {
  if (drawsEachFrame) RenderNow();
}

void RenderSystem::RenderNow() {
  if (!initialized_) return;
  DrawFrame();
  if (window_ && shown_) {
    shown_->BlitTo(nullptr, window_->drawableWidth(), window_->drawableHeight());
    window_->Present();
  }
}

void RenderSystem::DrawFrame() {
  if (!initialized_) return;
  if (const GraphicsSettings* settings = engine_.GetSystem<GraphicsSettings>()) {
    if (settings->qualityLevel() != quality_) SetQualityLevel(settings->qualityLevel());
    resolutionWidth_ = settings->resolutionWidth();
    resolutionHeight_ = settings->resolutionHeight();
  }
  int width = 0, height = 0;
  FrameSize(width, height);
  const Camera* camera = Camera::Main();
  const ImageEffects effects = ReadImageEffects(camera);
  scene_->Ensure(width, height, 1, true);
  scene_->Bind();
  FrameView view = FrameView::FromScene(engine_, static_cast<float>(width) / static_cast<float>(height), quality_);
  if (effects.gradeInScene) {
    view.gradeScale = effects.grading.Scale();
    view.gradeOffset = effects.grading.Offset();
  }
  const std::uint64_t interface = uiPass_->Sign(engine_, Screen::size());
  if (uiPass_->covered() && keepUnchangedPixels) {
    // The hidden scene's meshes, textures and shaders are made a few each
    // frame, within one budget, so that no covered frame stalls. A scene's
    // first frame carries its build, its starts and the cover's first
    // draw: making begins on the next.
    constexpr auto budget = std::chrono::milliseconds(6);
    const auto now = std::chrono::steady_clock::now();
    const auto until = freshScene_ ? now : now + budget;
    freshScene_ = false;
    scenePass_->Prepare(engine_, view, width, height, until);
    DrawCovered(view, effects, interface, width, height, until);
    return;
  }
  freshScene_ = false;
  scenePass_->Prepare(engine_, view, width, height);
  coveredBy_.reset();
  long long redrawn = 0;
  for (const PixelRect& box : Regions(view, effects, interface, width, height)) {
    const bool part = box != PixelRect::Whole(width, height);
    if (part) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
    }
    scenePass_->Draw(view);
    shown_ = Finish(effects, width, height);
    if (part) glDisable(GL_SCISSOR_TEST);
    redrawn += box.Area();
  }

  const bool graded = post_->graded() || effects.gradeInScene;
  stats_ = {scenePass_->opaqueCount(), scenePass_->transparentCount(), uiPass_->drawnGraphics(), post_->bloomed(),
            graded, post_->smoothed(), redrawn, false};
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderSystem::DrawCovered(const FrameView& view, const RenderSystem::ImageEffects& effects, std::uint64_t interface,
                               int width, int height, std::chrono::steady_clock::time_point until) {
  damage_.Forget();
  // A loading screen that holds still is drawn once.
  const bool same = shown_ == scene_.get() && coveredBy_ && *coveredBy_ == interface && scene_->width() == width &&
                    scene_->height() == height;
  scene_->Bind();
  if (!same) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  // Into a few pixels the interface paints over: what counts is that each
  // state is met once, a few each frame, before the screen uncovers.
  const PixelRect corner{0, 0, std::min(width, 4), std::min(height, 4)};
  bool warming = false;
  // Drawn once every item is made, so that the order drawn does not change
  // under the count; and not in a frame whose budget went on making them.
  const bool ready = scenePass_->complete() && std::chrono::steady_clock::now() < until;
  if (view.hasCamera && ready && (warmed_ < scenePass_->itemCount() || (NeedsPostPass(effects) && !postWarmed_))) {
    warming = true;
    glEnable(GL_SCISSOR_TEST);
    glScissor(corner.x0, corner.y0, corner.x1, corner.y1);
    warmed_ = scenePass_->DrawSome(view, warmed_, until);
    if (warmed_ >= scenePass_->itemCount() && NeedsPostPass(effects) && !postWarmed_) {
      final_->Ensure(width, height, 1, false);
      post_->Apply(*scene_, *final_, effects.bloom, effects.grading, effects.smoothEdges);
      postWarmed_ = true;
      scene_->Bind();
    }
    glDisable(GL_SCISSOR_TEST);
    // Every program the hidden scene draws with is built now. The driver's
    // library of built-in shader functions (megabytes in the software
    // renderer) is only needed for building: let it go; a program built later
    // brings it back.
    if (warmed_ >= scenePass_->itemCount() && (!NeedsPostPass(effects) || postWarmed_)) glReleaseShaderCompiler();
  }
  long long redrawn = 0;
  if (!same) {
    uiPass_->Draw(engine_, Screen::size());
    redrawn = static_cast<long long>(width) * height;
  } else if (warming) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(corner.x0, corner.y0, corner.x1, corner.y1);
    uiPass_->Draw(engine_, Screen::size());
    glDisable(GL_SCISSOR_TEST);
    redrawn = corner.Area();
  }
  shown_ = scene_.get();
  coveredBy_ = interface;
  // The effects the frame has, though nothing under the cover shows them.
  const bool graded = effects.gradeInScene || (NeedsPostPass(effects) && effects.grading.ChangesPicture());
  stats_ = {scenePass_->opaqueCount(), scenePass_->transparentCount(), uiPass_->drawnGraphics(), effects.bloom.enabled,
            graded, effects.smoothEdges, redrawn, true};
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderSystem::SceneLoaded(std::string_view /*name*/) {
  warmed_ = 0;
  postWarmed_ = false;
  freshScene_ = true;
}

std::vector<PixelRect> RenderSystem::Regions(const FrameView& view, const RenderSystem::ImageEffects& effects,
                                             std::uint64_t interface, int width, int height) {
  const std::vector<PixelRect> whole{PixelRect::Whole(width, height)};
  // Image effects read the whole picture, and bloom spreads light past what
  // changed; the target they leave is not the one the next frame draws over.
  if (NeedsPostPass(effects) || !shown_) {
    damage_.Forget();
    return whole;
  }
  // Everything the frame is drawn from besides the scene pass's footprints.
  Signature s;
  s.Add(width);
  s.Add(height);
  s.Add(view.viewProjection);
  s.Add(view.cameraPosition);
  s.Add(view.cameraRight);
  s.Add(view.cameraUp);
  s.Add(view.cameraForward);
  s.Add(view.hasCamera);
  s.Add(view.sunDirection);
  s.Add(view.sunColor);
  s.Add(view.ambientSky);
  s.Add(view.ambientGround);
  s.Add(view.clearToSky);
  s.Add(view.clearColor);
  s.Add(view.zenith);
  s.Add(view.horizon);
  s.Add(view.below);
  s.Add(view.sunGlow);
  s.Add(view.fog);
  s.Add(view.fogColor);
  s.Add(view.fogStart);
  s.Add(view.fogEnd);
  s.Add(view.gradeScale);
  s.Add(view.gradeOffset);
  s.Add(view.highQuality);
  s.Add(quality_);  // the textures' filtering
  s.Add(interface);
  std::vector<PixelRect> boxes = damage_.Next(s.value(), scenePass_->footprints(), width, height);
  return keepUnchangedPixels ? boxes : whole;
}

RenderSystem::ImageEffects RenderSystem::ReadImageEffects(const Camera* camera) {
  ImageEffects effects;
  if (const MobileBloom* bloom = EnabledOn<MobileBloom>(camera)) {
    effects.bloom = {true, bloom->BloomAmount, bloom->BlurAmount, bloom->FadeAmount};
  }
  if (const BrightnessContrastGamma* grading = EnabledOn<BrightnessContrastGamma>(camera)) {
    effects.grading = {true, grading->brightness, grading->contrast,
                       Vec3(grading->redColor, grading->greenColor, grading->blueColor), grading->gamma};
  }
  effects.smoothEdges = EnabledOn<Antialiasing>(camera) != nullptr;
  // Bloom and anti-aliasing must see the picture before grading; otherwise
  // the scene grades itself.
  effects.gradeInScene = effects.grading.ChangesPicture() && effects.grading.IsAffine() && !effects.bloom.enabled &&
                         !effects.smoothEdges;
  return effects;
}

bool RenderSystem::NeedsPostPass(const ImageEffects& effects) {
  const bool wanted =
      effects.bloom.enabled || effects.smoothEdges || (!effects.gradeInScene && effects.grading.ChangesPicture());
  if (!wanted) return false;
  if (postBuild_ == PostBuild::notYet) {
    postBuild_ = PostBuild::built;
    struct Build {
      ShaderProgram& program;
      const shaders::Source& source;
    };
    for (const Build& b : {Build{*brightPass_, shaders::brightPass}, Build{*blur_, shaders::blur},
                           Build{*composite_, shaders::composite}}) {
      std::string error;
      if (!b.program.Build(api_, b.source.name, b.source.vertex, b.source.fragment, error)) {
        Log::Error("render: " + error + "; the camera's image effects are left out");
        postBuild_ = PostBuild::failed;
        break;
      }
    }
  }
  return postBuild_ == PostBuild::built;
}

const RenderTarget* RenderSystem::Finish(const ImageEffects& effects, int width, int height) {
  RenderTarget* target = scene_.get();
  if (NeedsPostPass(effects)) {
    final_->Ensure(width, height, 1, false);
    post_->Apply(*scene_, *final_, effects.bloom, effects.grading, effects.smoothEdges);
    target = final_.get();
  } else {
    post_->Skip();
    final_->Release();
  }
  target->Bind();
  uiPass_->Draw(engine_, Screen::size());
  return target;
}

FramePixels RenderSystem::ReadFrame() const {
  FramePixels frame;
  if (!shown_) return frame;
  frame.width = shown_->width();
  frame.height = shown_->height();
  frame.rgba = shown_->ReadPixels();
  for (std::size_t i = 3; i < frame.rgba.size(); i += 4) frame.rgba[i] = 255;
  return frame;
}

void RenderSystem::CountHeld(Holdings& held) const {
  if (!cache_) return;
  held["render.meshes"] = cache_->meshCount();
  held["render.textures"] = cache_->textureCount();
}

}  // namespace qv
