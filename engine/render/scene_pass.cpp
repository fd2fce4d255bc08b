/*
 * Draws the 3D view in two stages. Prepare collects meshes, shadows and quads, sorts them, has
 * their textures made and records footprints, each a signature with a screen rectangle. Draw then
 * clears and paints opaque meshes, sky, shadows and the sorted items, while DrawSome walks the
 * same order in portions against a deadline. The lists hold pointers to meshes and materials, and
 * the sorted meshes' draw calls refer to the FrameView given to Prepare, so all of these must stay
 * alive and in place until drawing is done.
 */
#include "engine/render/scene_pass.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/drop_shadow.h"
#include "engine/render/material_library.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sky.h"
#include "engine/scene/transform.h"

namespace qv {
namespace {

void SetGrading(ShaderProgram& p, const FrameView& v) {
  p.Set("uGradeScale", v.gradeScale);
  p.Set("uGradeOffset", v.gradeOffset);
}

// The clear colour passes through no shader, so it is graded here with the same scale and offset.
// With scale 1.2 and offset -0.1, a channel of 0.5 stays 0.5, and 1.0 becomes 1.1 and is clamped
// to 1. Alpha is left alone.
Color Graded(const Color& c, const FrameView& v) {
  const Vec3 rgb = glm::clamp(glm::clamp(Vec3(c.r, c.g, c.b), 0.0f, 1.0f) * v.gradeScale + v.gradeOffset, 0.0f, 1.0f);
  return {rgb.x, rgb.y, rgb.z, c.a};
}

// Disabled fog is an amount of 0, so the same program serves both cases.
void SetFog(ShaderProgram& p, const FrameView& v, float amount) {
  p.Set("uCameraPosition", v.cameraPosition);
  p.Set("uFogColor", v.fogColor);
  p.Set("uFogRange", Vec2(v.fogStart, v.fogEnd));
  p.Set("uFogAmount", v.fog ? amount : 0.0f);
}

}  // namespace

ScenePass::~ScenePass() {
  if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

// The size is stored first because FootprintOf reads it during Collect. The lists are emptied
// before the camera test, so a view without a camera keeps no pointers from the frame before.
// `complete_` ends false when the deadline left a mesh or texture unmade.
void ScenePass::Prepare(Engine& engine, const FrameView& view, int width, int height,
                        std::optional<Clock::time_point> makeUntil) {
  width_ = width;
  height_ = height;
  complete_ = true;
  opaque_.clear();
  transparentMeshes_.clear();
  sorted_.clear();
  shadows_.clear();
  footprints_.clear();
  if (!view.hasCamera) return;
  Collect(engine, view, makeUntil);
  // Opaque nearest first: the depth test then rejects hidden pixels before
  // they are shaded, which is most of a software rasteriser's cost.
  std::stable_sort(opaque_.begin(), opaque_.end(),
                   [](const MeshItem& a, const MeshItem& b) { return a.distance < b.distance; });
  CollectShadows(engine, view);
  CollectQuads(engine, view);
  // Blending depends on order, so the farthest comes first; the stable sort keeps items at equal
  // distance in the order they were collected. The draw calls index `transparentMeshes_`, which
  // must not be reordered once they exist.
  std::stable_sort(sorted_.begin(), sorted_.end(),
                   [](const SortedItem& a, const SortedItem& b) { return a.distance > b.distance; });
  // A new scene's textures are made together before its first draw; once
  // made, a frame only looks them up.
  std::vector<std::string> textures;
  // A texture shared by several items can be listed more than once while it is not yet made.
  auto need = [&](const std::string& name) {
    if (!cache_.HasTexture(name)) textures.push_back(name);
  };
  for (const std::vector<MeshItem>* items : {&opaque_, &transparentMeshes_}) {
    for (const MeshItem& item : *items) need(item.material->texture);
  }
  static const std::string blobShadow = "sprite:BlobShadow", halo = "sprite:Halo";
  if (!shadows_.empty()) need(blobShadow);
  // Each transparent mesh adds exactly one entry to `sorted_`, so a surplus came from
  // CollectQuads: 3 meshes and 5 entries mean that the halo is needed.
  if (sorted_.size() > transparentMeshes_.size()) need(halo);
  if (makeUntil) {
    if (!cache_.MakeTextures(textures, *makeUntil)) complete_ = false;
  } else {
    cache_.MakeTextures(textures);
  }
  // Footprints follow the drawing order: opaque meshes after their sort, then shadows, then sorted
  // items.
  for (const MeshItem& item : opaque_) footprints_.push_back(item.footprint);
  for (const ShadowQuad& shadow : shadows_) {
    Footprint footprint;
    Signature signature;
    // Corners and colour are all that differs from one shadow quad to the next.
    signature.Add(shadow.corners);
    signature.Add(shadow.color);
    footprint.signature = signature.value();
    footprint.rect = ScreenRectOf(view.viewProjection, shadow.corners.data(), shadow.corners.size(), width, height);
    footprints_.push_back(footprint);
  }
  for (const SortedItem& item : sorted_) footprints_.push_back(item.footprint);
}

void ScenePass::Draw(const FrameView& view) {
  stats_ = {};
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // glClear obeys the depth mask, so with writes still off the old depth values would survive the
  // clear.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  const Color clear = Graded(view.clearColor, view);
  glClearColor(clear.r, clear.g, clear.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!view.hasCamera) return;

  // Emptied so that each mesh program gets this frame's camera and light again at its first use.
  framePrograms_.clear();
  for (const MeshItem& item : opaque_) DrawMesh(item, view);
  stats_.opaqueDraws = opaque_.size();
  // The sky after the opaque world: only the pixels left uncovered pay for it.
  if (view.clearToSky) DrawSky(view);

  DrawShadows(view);

  for (const SortedItem& item : sorted_) item.draw();
  stats_.transparentDraws = sorted_.size();

  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
}

// Items are numbered as Draw paints them. With 10 opaque meshes, 0 to 9 are those meshes, 10 is
// the sky, 11 all shadows together, and 12 the first sorted item. The result is the number to pass
// as `first` next time. Nothing is cleared here.
std::size_t ScenePass::DrawSome(const FrameView& view, std::size_t first,
                                std::chrono::steady_clock::time_point deadline) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  framePrograms_.clear();
  std::size_t next = first;
  // The first item is drawn even when the deadline has passed, so repeated calls always advance.
  // The clock is read only between items, so one slow item can overrun it.
  for (; next < itemCount() && (next == first || std::chrono::steady_clock::now() < deadline); ++next) {
    if (next < opaque_.size()) {
      DrawMesh(opaque_[next], view);
    } else if (next == opaque_.size()) {
      // Both of the sky's programs, since the camera may turn to the sun.
      if (view.clearToSky) DrawSky(view, SkyPrograms::both);
    } else if (next == opaque_.size() + 1) {
      DrawShadows(view);
    } else {
      sorted_[next - opaque_.size() - 2].draw();
    }
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  return next;
}

// What the sun's disc and halo add at their nearest to the screen, at most,
// below which the sky is drawn without them: a small part of one step of
// the colour buffer.
constexpr float unseenSunlight = 1.0f / (255.0f * 64.0f);

void ScenePass::DrawSky(const FrameView& view, SkyPrograms which) {
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  const Mat4 inverse = glm::inverse(view.viewProjection);
  // Grading is affine on 0..1: the gradient's colours are graded here, and
  // the sun's program clamps to what 0 and 1 become.
  const Vec3 scale = view.gradeScale;
  const Vec3 offset = view.gradeOffset;
  // The sun is light added on top of the gradient, so it takes the grading's scale but not its
  // offset.
  const Vec3 sunColor = view.sunColor * view.sunGlow * scale;
  auto within = [](const Vec3& c) {
    return glm::all(glm::greaterThanEqual(c, Vec3(0))) && glm::all(glm::lessThanEqual(c, Vec3(1)));
  };
  // A gradient colour outside 0..1 needs the clamping that the sun's program does, wherever the
  // sun is.
  bool sun = !within(view.horizon) || !within(view.zenith) || !within(view.below);
  if (!sun) {
    // A sun facing away counts as cosine 0. With a strongest channel of 1, cosine 0.5 gives about
    // 0.00003, below the limit of about 0.00006, so the plain sky is drawn; cosine 0.6 gives about
    // 0.00026 and selects the sun's program.
    const float c = std::max(NearestCosineOnScreen(inverse, view.sunDirection), 0.0f);
    const float c4 = c * c * c * c;
    const float c12 = c4 * c4 * c4;
    const float c400 = std::pow(c, 400.0f);
    const float strongest = std::max({std::abs(sunColor.x), std::abs(sunColor.y), std::abs(sunColor.z)});
    sun = strongest * (c400 * 0.6f + c12 * 0.12f) >= unseenSunlight;
  }
  for (ShaderProgram* program : {programs_.skySun, programs_.sky}) {
    const bool withSun = program == programs_.skySun;
    // With `shown` exactly one of the two programs draws; with `both` neither is skipped.
    if (which == SkyPrograms::shown && withSun != sun) continue;
    ShaderProgram& p = *program;
    p.Use();
    p.Set("uInverseViewProj", inverse);
    p.Set("uHorizon", view.horizon * scale + offset);
    // The offset cancels in a difference of two graded colours, so only the scale remains.
    p.Set("uToZenith", (view.zenith - view.horizon) * scale);
    p.Set("uToBelow", (view.below - view.horizon) * scale);
    if (withSun) {
      p.Set("uSunDirection", view.sunDirection);
      p.Set("uSunColor", sunColor);
      // A negative scale swaps the ends: scale -1 and offset 1 turn 0 into 1 and 1 into 0, hence
      // the min and max.
      p.Set("uLowest", glm::min(offset, scale + offset));
      p.Set("uHighest", glm::max(offset, scale + offset));
    }
    // The full-screen triangle needs a vertex array bound, but no attributes.
    if (!emptyVao_) glGenVertexArrays(1, &emptyVao_);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
  }
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
}

// Every value DrawMesh reads from the item and its material.
Footprint ScenePass::FootprintOf(const MeshItem& item, const FrameView& view) const {
  // When DrawMesh starts to read another item or material value, it must be added here, or a
  // change of it would leave the signature as it was. Light, fog and grading belong to the view
  // and are not included; the camera enters only through the rectangle.
  const Material& m = *item.material;
  Signature s;
  s.Add(item.mesh);
  s.Add(item.slot);
  s.Add(item.model);
  s.Add(item.scale);
  s.Add(item.tint);
  s.Add(m.color);
  s.Add(std::string_view(m.texture));
  s.Add(m.tiling);
  s.Add(m.surfaceUv);
  s.Add(m.vertexColor);
  s.Add(m.lit);
  s.Add(m.blend);
  s.Add(m.specular);
  s.Add(m.shininess);
  s.Add(m.emission);
  s.Add(m.fogAmount);
  s.Add(m.doubleSided);
  return {s.value(), ScreenRectOf(view.viewProjection, item.model, item.mesh->bounds(), width_, height_)};
}

void ScenePass::Collect(Engine& engine, const FrameView& view, std::optional<Clock::time_point> makeUntil) {
  for (MeshRenderer* renderer : engine.FindObjectsOfType<MeshRenderer>()) {
    if (!renderer->enabled()) continue;
    // Meshes already made are listed even after the deadline. One not yet made is then left out
    // and clears `complete_`; without a deadline it is made on the spot.
    const GpuMesh* made = cache_.MadeMesh(renderer->Recipe());
    if (!made && makeUntil && Clock::now() >= *makeUntil) {
      complete_ = false;
      continue;
    }
    const GpuMesh& mesh = made ? *made : cache_.Mesh(renderer->Recipe());
    const Transform& t = renderer->transform();
    const Mat4 model = t.LocalToWorld();
    const Vec3 scale = t.lossyScale();
    const Color tint = renderer->EffectiveTint();
    for (std::size_t slot = 0; slot < mesh.SlotCount(); ++slot) {
      const Material& material = MaterialFor(*renderer, static_cast<int>(slot));
      // The centre is that of the whole mesh, so all its slots have the same distance, and the
      // stable sorts keep them in slot order.
      const Vec3 centre = Vec3(model * Vec4(mesh.bounds().Center(), 1));
      const float centreDistance = glm::length(centre - view.cameraPosition);
      MeshItem item{&mesh, slot, &material, model, scale, tint, centreDistance, {}};
      item.footprint = FootprintOf(item, view);
      // An opaque material with a tint alpha below 1 has to be sorted with the transparent ones;
      // DrawMesh makes the same test when it picks the blending.
      if (material.blend == BlendMode::Opaque && tint.a >= 1) {
        opaque_.push_back(item);
        continue;
      }
      // A positive offset makes the item count as farther and so be drawn earlier: distance 10
      // with offset 2 goes before an item at 11.
      const float distance = centreDistance + renderer->sortOffset;
      // An index stays valid when the vector grows and moves its items, where a pointer would not.
      const std::size_t index = transparentMeshes_.size();
      transparentMeshes_.push_back(item);
      sorted_.push_back({distance, [this, index, &view] { DrawMesh(transparentMeshes_[index], view); }, item.footprint});
    }
  }
}

const Material& ScenePass::MaterialFor(const MeshRenderer& renderer, int slot) {
  MaterialLibrary& materials = MaterialLibrary::Global();
  const std::string& name = renderer.MaterialName(slot);
  if (const Material* material = materials.Find(name)) return *material;
  // The insert succeeds only the first time a name is seen, so the warning appears once per name,
  // not every frame, and mentions only the first object found using it.
  if (reportedMaterials_.insert(name).second) {
    Log::Warning("render: unknown material \"" + name + "\" on " + renderer.gameObject().name() + ", drawing white");
  }
  return materials.Get("default");
}

// Values shared by all meshes of a frame. GL keeps uniforms with their program, so DrawMesh sets
// these once per program and frame. Texture unit 0 matches the Bind(0) there.
void ScenePass::SetMeshFrameUniforms(ShaderProgram& p, const FrameView& v) {
  p.Set("uViewProj", v.viewProjection);
  p.Set("uSunDirection", v.sunDirection);
  p.Set("uSunColor", v.sunColor);
  p.Set("uAmbientSky", v.ambientSky);
  p.Set("uAmbientGround", v.ambientGround);
  p.Set("uTexture", 0);
  SetGrading(p, v);
}

void ScenePass::ApplyBlend(const Material& m) {
  if (m.doubleSided) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
  }
  switch (m.blend) {
    case BlendMode::Opaque:
      glDisable(GL_BLEND);
      glDepthMask(GL_TRUE);
      break;
    case BlendMode::Transparent:
      glEnable(GL_BLEND);
      // Alpha has its own factors so that an opaque target stays opaque: source alpha 0.5 over 1
      // gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
      break;
    case BlendMode::Additive:
      glEnable(GL_BLEND);
      // Colour is added unweighted and the target's alpha is kept, so any fading by alpha must
      // already be in the shader's output colour.
      glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
      glDepthMask(GL_FALSE);
      break;
  }
}

void ScenePass::DrawMesh(const MeshItem& item, const FrameView& view) {
  const Material& m = *item.material;
  const GpuTexture* texture = cache_.Texture(m.texture);
  ShaderProgram* program = programs_.mesh->For(MeshPrograms::FeaturesOf(m, texture != nullptr));
  // Without a program for these features the item is skipped and the rest of the frame goes on.
  if (!program) return;
  ShaderProgram& p = *program;
  p.Use();
  if (std::find(framePrograms_.begin(), framePrograms_.end(), program) == framePrograms_.end()) {
    SetMeshFrameUniforms(p, view);
    framePrograms_.push_back(program);
  }
  // A copy, because the material is shared and only this item's tint calls for blending.
  Material effective = m;
  if (m.blend == BlendMode::Opaque && item.tint.a < 1) effective.blend = BlendMode::Transparent;
  ApplyBlend(effective);
  p.Set("uModel", item.model);
  // The inverse transpose keeps normals perpendicular under uneven scale: with scale (2, 1, 1),
  // the normal (1, 1, 0) becomes (0.5, 1, 0), still at right angles to the stretched surface.
  p.Set("uNormalMatrix", glm::transpose(glm::inverse(item.model)));
  p.Set("uObjectScale", item.scale);
  p.Set("uTiling", m.tiling);
  p.Set("uSurfaceUv", m.surfaceUv ? 1.0f : 0.0f);
  const Color c{m.color.r * item.tint.r, m.color.g * item.tint.g, m.color.b * item.tint.b, m.color.a * item.tint.a};
  p.Set("uColor", c);
  if (texture) texture->Bind(0);
  // Highlights are a detail of quality preset 1.
  p.Set("uSpecular", view.highQuality ? m.specular : m.specular * 0.35f);
  p.Set("uShininess", m.shininess);
  p.Set("uEmission", m.emission);
  p.Set("uAdditive", m.blend == BlendMode::Additive ? 1.0f : 0.0f);
  SetFog(p, view, m.fogAmount);
  item.mesh->DrawSlot(item.slot);
}

// The blending, culling and depth state is set at once, but the quads are drawn later, so they
// must be flushed before that state changes. The callback keeps a reference to `view`, which must
// live as long as the batch may call it.
void ScenePass::BeginQuads(const FrameView& view, bool additive) {
  // The program is chosen for each batch's kind of quad as it is drawn; the
  // texture is the caller's.
  batch_.SetReady([this, &view, additive](QuadMode mode) {
    ShaderProgram* program = programs_.quad->For(static_cast<unsigned>(mode) | shaders::quadScene);
    if (!program) return false;
    ShaderProgram& p = *program;
    p.Use();
    p.Set("uViewProj", view.viewProjection);
    p.Set("uTexture", 0);
    p.Set("uEdge", GlyphAtlas::edgeValue);
    p.Set("uAdditive", additive ? 1.0f : 0.0f);
    SetFog(p, view, 1);
    SetGrading(p, view);
    return true;
  });
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  if (additive) {
    glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
  } else {
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }
}

void ScenePass::CollectShadows(Engine& engine, const FrameView& view) {
  for (DropShadow* shadow : engine.FindObjectsOfType<DropShadow>()) {
    if (!shadow->enabled()) continue;
    const DropShadow::Placement place = shadow->Place();
    if (!place.visible) continue;
    const Vec3 n = glm::normalize(place.normal);
    // The cross product vanishes when both vectors are parallel, so a normal close to the X axis
    // is crossed with Z instead. For an upward normal (0, 1, 0), `side` is (0, 0, -1) and `along`
    // is (1, 0, 0).
    const Vec3 side = glm::normalize(glm::abs(n.x) < 0.9f ? glm::cross(n, Vec3(1, 0, 0)) : glm::cross(n, Vec3(0, 0, 1)));
    const Vec3 along = glm::cross(side, n);
    const float h = place.size * 0.5f;
    const Vec3 c = place.point + n * 0.01f;
    // Preset 0 draws a harder, smaller core; preset 1 the full soft falloff.
    const float spread = view.highQuality ? 1.0f : 0.8f;
    // At preset 0 a shadow of size 2 and opacity 0.5 reaches 0.8 from its centre instead of 1,
    // with opacity 0.6.
    const Color color{0, 0, 0, place.opacity * (view.highQuality ? 1.0f : 1.2f)};
    shadows_.push_back({{c - side * h * spread - along * h * spread, c - side * h * spread + along * h * spread,
                         c + side * h * spread + along * h * spread, c + side * h * spread - along * h * spread},
                        color});
  }
}

void ScenePass::DrawShadows(const FrameView& view) {
  if (shadows_.empty()) return;
  BeginQuads(view, false);
  cache_.Texture("sprite:BlobShadow")->Bind(0);
  // Lifted off the ground so that it never fights the road for depth.
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Negative values pull the depth towards the viewer, in addition to the small lift along the
  // normal in CollectShadows.
  glPolygonOffset(-2, -2);
  for (const ShadowQuad& shadow : shadows_) batch_.Add(shadow.corners, {0, 0}, {1, 1}, shadow.color);
  // Flushed while the offset is still on, since quads left in the batch would otherwise be drawn
  // without it.
  batch_.Flush();
  glDisable(GL_POLYGON_OFFSET_FILL);
}

}  // namespace qv
