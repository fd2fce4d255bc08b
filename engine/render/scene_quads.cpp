// The camera-facing and 3D-text parts of the scene pass: glows, particles
// and text meshes, each a sorted transparent item.

#include <array>
#include <string_view>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/engine.h"
#include "engine/render/halo.h"
#include "engine/render/particle_burst.h"
#include "engine/render/scene_pass.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/transform.h"

namespace qv {
namespace {

// The corners run round the quad: lower left, upper left, upper right, lower right. size is the
// full edge, hence the halves: size 2 at the origin, with right (1,0,0) and up (0,1,0), gives
// (-1,-1,0), (-1,1,0), (1,1,0), (1,-1,0).
std::array<Vec3, 4> Billboard(const Vec3& centre, const FrameView& v, float size) {
  const Vec3 r = v.cameraRight * (size * 0.5f);
  const Vec3 u = v.cameraUp * (size * 0.5f);
  return {centre - r - u, centre - r + u, centre + r + u, centre + r - u};
}

}  // namespace

// Appends to sorted_ without clearing or ordering it. The draw closures keep the address of view
// and pointers to bursts and texts, so these must stay alive and unchanged until drawn; otherwise
// the picture no longer matches the signature taken here.
void ScenePass::CollectQuads(Engine& engine, const FrameView& view) {
  for (Halo* halo : engine.FindObjectsOfType<Halo>()) {
    if (!halo->enabled()) continue;
    const Vec3 centre = halo->transform().position() + halo->offset;
    const float size = halo->SizeAt(view.time);
    const Color color = halo->color;
    const std::array<Vec3, 4> corners = Billboard(centre, view, size);
    Signature signature;
    signature.Add(corners);
    signature.Add(color);
    // Items are drawn farthest first, so taking 0.01 off puts a glow just after a thing with the
    // same centre: at distance 5 it sorts as 4.99 and lands on top.
    sorted_.push_back({glm::length(centre - view.cameraPosition) - 0.01f,
                       [this, &view, corners, color] {
                         // Each item sets its own blend state and flushes its own quads, because
                         // its neighbours in the sorted order may blend differently.
                         BeginQuads(view, true);
                         cache_.Texture("sprite:Halo")->Bind(0);
                         batch_.Add(corners, {0, 0}, {1, 1}, color);
                         batch_.Flush();
                       },
                       {signature.value(), ScreenRectOf(view.viewProjection, corners.data(), corners.size(), width_, height_)}});
  }
  for (ParticleBurst* burst : engine.FindObjectsOfType<ParticleBurst>()) {
    if (!burst->enabled() || burst->particles().empty()) continue;
    const Vec3 centre = burst->transform().position();
    Signature signature;
    // The blend mode is part of the signature because the same quads look different when it
    // changes.
    signature.Add(burst->additive);
    // Holds the corners of the whole burst, four per particle, so that one screen rectangle
    // encloses them.
    std::vector<Vec3> corners;
    for (const ParticleBurst::Particle& p : burst->particles()) {
      const std::array<Vec3, 4> quad = Billboard(p.position, view, burst->SizeOf(p));
      corners.insert(corners.end(), quad.begin(), quad.end());
      signature.Add(quad);
      signature.Add(burst->ColorOf(p));
    }
    // A burst is one item, sorted by the position of its transform; its particles are not sorted
    // among themselves.
    sorted_.push_back({glm::length(centre - view.cameraPosition),
                       [this, &view, burst] {
                         BeginQuads(view, burst->additive);
                         cache_.Texture("sprite:Halo")->Bind(0);
                         // The quads are built again from the live particles, so a particle moved
                         // since collection would be drawn outside the footprint.
                         for (const ParticleBurst::Particle& p : burst->particles()) {
                           batch_.Add(Billboard(p.position, view, burst->SizeOf(p)), {0, 0}, {1, 1},
                                      burst->ColorOf(p));
                         }
                         batch_.Flush();
                       },
                       {signature.value(), ScreenRectOf(view.viewProjection, corners.data(), corners.size(), width_, height_)}});
  }
  if (!text_) return;
  for (TextMesh* mesh : engine.FindObjectsOfType<TextMesh>()) {
    if (!mesh->enabled() || mesh->text.empty()) continue;
    const Transform& t = mesh->transform();
    Mat4 placeMatrix = t.LocalToWorld();
    if (mesh->faceCamera) {
      // Only the rotation is replaced; the position and scale of the object stay.
      const Quat facing = LookRotation(view.cameraForward, view.cameraUp);
      placeMatrix = TrsMatrix(t.position(), facing, t.lossyScale());
    }
    const Vec3 centre = t.position();
    // Where the glyphs fall is left to the layout: a changed text redraws the frame.
    Signature signature;
    signature.Add(std::string_view(mesh->text));
    signature.Add(mesh->characterSize);
    signature.Add(mesh->color);
    // The full matrix is signed, so a camera turn also changes the signature of text that faces
    // it.
    signature.Add(placeMatrix);
    sorted_.push_back({glm::length(centre - view.cameraPosition), [this, &view, mesh, placeMatrix] {
                         TextStyle style;
                         style.fontSize = mesh->characterSize;
                         style.horizontalAlign = HorizontalAlign::Center;
                         style.verticalAlign = VerticalAlign::Middle;
                         const TextLayout layout = Layout(text_->font(), mesh->text, style, {0, 0});
                         BeginQuads(view, false);
                         // The layout's y is negated on the way to the object's space: (2, 3)
                         // becomes (2, -3, 0) before the matrix places it.
                         text_->Emit(batch_, layout, style.fontSize,
                                     [&placeMatrix](Vec2 p) { return Vec3(placeMatrix * Vec4(p.x, -p.y, 0, 1)); },
                                     mesh->color);
                         text_->BindAtlas(0);
                         batch_.Flush();
                       },
                       {signature.value(), PixelRect::Whole(width_, height_)}});
  }
}

}  // namespace qv
