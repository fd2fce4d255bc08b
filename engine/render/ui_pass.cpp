/*
 * Draws the interface, or signs what would be drawn, through one shared path. Walk refreshes stale
 * layouts, has Collect flatten the scene into entries, sorts them, prepares missing sprites and
 * sends each graphic to DrawImage or DrawText, which add quads to the batch. Use tracks which
 * texture the waiting quads need and flushes them before that changes; when drawing, the batch
 * calls Ready to bind the program and texture. source_ and texture_ must therefore always describe
 * the quads still in the batch.
 */
#include "engine/render/ui_pass.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace qv {
namespace {

// Maps fractions of an element's rectangle (0,0 bottom-left .. 1,1 top-right)
// to screen pixels, following its rotation and scale.
struct RectMap {
  std::array<Vec3, 4> c;  // bottom-left, top-left, top-right, bottom-right
  // Walks from the bottom-left corner along the bottom and left edges, which is exact for any
  // parallelogram, so rotated and scaled elements need no special case.
  Vec3 At(float fx, float fy) const { return c[0] + (c[3] - c[0]) * fx + (c[1] - c[0]) * fy; }
};

Color Multiply(const Color& a, float alpha) { return {a.r, a.g, a.b, a.a * alpha}; }

// A flat, opaque image whose rectangle, square to the screen, holds all of it.
bool CoversScreen(const Graphic& graphic, Vec2 screen) {
  const auto* image = dynamic_cast<const qv::Image*>(&graphic);
  if (!image || !image->sprite.empty() || image->fillAmount < 1 || image->color().a < 1 || !image->IsShown()) {
    return false;
  }
  const std::array<Vec3, 4> c = graphic.rectTransform().GetWorldCorners();
  // Bottom-left, top-left, top-right, bottom-right, unrotated.
  if (c[0].x != c[1].x || c[2].x != c[3].x || c[0].y != c[3].y || c[1].y != c[2].y) return false;
  // With the sides known to be upright, two opposite corners settle the test.
  return c[0].x <= 0 && c[0].y <= 0 && c[2].x >= screen.x && c[2].y >= screen.y;
}

}  // namespace

// An inactive object or a disabled canvas drops its whole subtree. A parent is added before its
// children, which puts them on top once sorted. The order is passed by value, so a nested canvas
// changes it only for its own subtree.
void UiPass::Collect(GameObject& object, int sortingOrder, bool onCanvas, std::vector<Entry>& out) const {
  if (!object.activeSelf() || object.IsDestroyed()) return;
  if (const auto* canvas = object.GetComponent<Canvas>()) {
    if (!canvas->enabled()) return;
    // The outermost canvas sets the order; a nested one needs overrideSorting. Under a root of
    // order 5, a nested canvas of order 9 without it still sorts at 5.
    if (!onCanvas || canvas->overrideSorting) sortingOrder = canvas->sortingOrder;
    onCanvas = true;
  }
  if (onCanvas) {
    for (Graphic* graphic : object.GetComponents<Graphic>()) {
      // A disabled graphic is left out, but its children are still visited below.
      if (graphic->enabled()) out.push_back({graphic, sortingOrder});
    }
  }
  for (Transform* child : object.transform().children()) Collect(child->gameObject(), sortingOrder, onCanvas, out);
}

std::uint64_t UiPass::Sign(Engine& engine, Vec2 screen) {
  Signature signature;
  Walk(engine, screen, &signature);
  return signature.value();
}

void UiPass::Walk(Engine& engine, Vec2 screen, Signature* signing) {
  // Reset before the early return, so an empty interface does not report the previous walk's
  // results.
  drawn_ = 0;
  covered_ = false;
  std::vector<Entry> entries;
  // Asked once, before any root is visited, so all root canvases act on the same answer; Ran is
  // called only after the last of them.
  const bool relayout = layout_.Stale(screen);
  for (GameObject* root : engine.RootObjects()) {
    if (!root->activeSelf()) continue;
    if (relayout) {
      if (auto* canvas = root->GetComponent<Canvas>()) canvas->ApplyScreen(screen);
    }
    Collect(*root, 0, false, entries);
  }
  if (relayout) layout_.Ran(screen);
  if (entries.empty()) return;
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return a.sortingOrder < b.sortingOrder; });
  // The sprites of a new screen are made together before its first draw.
  std::vector<std::string> sprites;
  std::string name;  // reused: once made, a frame only looks its sprites up
  for (const Entry& entry : entries) {
    // Only records the fact: the remaining entries are still drawn, as they may lie above the
    // covering image.
    if (!covered_ && CoversScreen(*entry.graphic, screen)) covered_ = true;
    const auto* image = dynamic_cast<const qv::Image*>(entry.graphic);
    if (image && !image->sprite.empty() && image->IsShown() && image->color().a > 0) {
      name.assign("sprite:").append(image->sprite);
      if (!cache_.HasTexture(name)) sprites.push_back(name);
    }
  }
  cache_.MakeTextures(sprites);
  source_ = Source::None;
  texture_ = nullptr;
  if (signing) {
    signing_ = signing;
    batch_.SignInto(signing);
    // The quads are in pixels and do not reveal the screen size they are projected with, so it is
    // signed too.
    signing->Add(screen);
    for (const Entry& entry : entries) DrawGraphic(*entry.graphic);
    if (const auto* events = engine.GetSystem<EventSystem>(); events && events->focusShown()) {
      DrawFocus(*events->focused(), screen);
    }
    // Pushes out the last run of quads. It must come before the signature is detached, or that run
    // would be missing from it.
    Use(Source::None, nullptr);
    batch_.SignInto(nullptr);
    signing_ = nullptr;
    return;
  }

  // Order alone decides what is on top, so depth is neither tested nor written.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that coverage builds up in the target: 0.5 drawn over 0.5 gives
  // 0.5 + 0.5 * 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // One unit is one pixel with y up; the deep z range keeps elements tilted out of the plane from
  // being clipped.
  screenProjection_ = glm::ortho(0.0f, screen.x, 0.0f, screen.y, -10000.0f, 10000.0f);
  batch_.SetReady([this](QuadMode mode) { return Ready(mode); });
  source_ = Source::None;
  texture_ = nullptr;
  for (const Entry& entry : entries) DrawGraphic(*entry.graphic);
  if (const auto* events = engine.GetSystem<EventSystem>(); events && events->focusShown()) {
    DrawFocus(*events->focused(), screen);
  }
  // Flushes the last quads while the ready callback is still set.
  Use(Source::None, nullptr);
  batch_.SetReady(nullptr);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

// A bright frame just outside the focused control, over everything: the
// control is by its nature the topmost thing at its centre.
void UiPass::DrawFocus(const Selectable& control, Vec2 screen) {
  const auto* rect = dynamic_cast<const RectTransform*>(&control.transform());
  if (!rect) return;
  const std::array<Vec3, 4> corners = rect->GetWorldCorners();
  // The frame is the upright box around all four corners, even for a rotated control.
  Vec2 low{corners[0]}, high{corners[0]};
  for (const Vec3& corner : corners) {
    low = glm::min(low, Vec2(corner));
    high = glm::max(high, Vec2(corner));
  }
  // Sizes are given for a screen 1080 high; at 2160 the gap becomes 16 pixels and the bars 14.
  const float unit = screen.y / 1080.0f;
  const float gap = 8 * unit, width = 7 * unit;
  low -= Vec2(gap + width);
  high += Vec2(gap + width);
  const Color color{1.0f, 0.86f, 0.25f, 1.0f};
  Use(Source::Sprite, &cache_.White());
  const auto bar = [&](Vec2 a, Vec2 b) {
    batch_.Add({Vec3(a.x, a.y, 0), Vec3(a.x, b.y, 0), Vec3(b.x, b.y, 0), Vec3(b.x, a.y, 0)}, {0, 0}, {1, 1}, color,
               QuadMode::Flat);
  };
  bar(low, {high.x, low.y + width});
  bar({low.x, high.y - width}, high);
  // The side bars fit between the top and bottom ones, so the corners are not painted twice.
  bar({low.x, low.y + width}, {low.x + width, high.y - width});
  bar({high.x - width, low.y + width}, {high.x, high.y - width});
}

// Quads with the same source stay in one batch. On a change, the old source and texture are signed
// and the batch flushed before the members are overwritten, since Ready reads them to bind what
// the waiting quads need.
void UiPass::Use(Source source, const GpuTexture* texture) {
  if (source == source_ && texture == texture_) return;
  if (!batch_.Empty()) {
    if (signing_) {
      signing_->Add(source_);
      signing_->Add(texture_);
    }
    batch_.Flush();
  }
  source_ = source;
  texture_ = texture;
}

bool UiPass::Ready(QuadMode mode) {
  // The interface is drawn over the graded picture, never graded itself.
  ShaderProgram* program = programs_.For(static_cast<unsigned>(mode));
  if (!program) return false;
  program->Use();
  program->Set("uViewProj", screenProjection_);
  program->Set("uTexture", 0);
  program->Set("uEdge", GlyphAtlas::edgeValue);
  // Binding the atlas this late, at the flush, lets glyphs added by the preceding Emit calls reach
  // the texture first.
  if (source_ == Source::Atlas && text_) {
    text_->BindAtlas(0);
  } else if (texture_) {
    texture_->Bind(0);
  }
  return true;
}

void UiPass::DrawGraphic(Graphic& graphic) {
  if (!graphic.IsShown() || graphic.color().a <= 0) return;
  ++drawn_;
  // Anything that is not a Text is cast to an Image without a check, so a new kind of Graphic
  // needs its own branch here.
  if (dynamic_cast<Text*>(&graphic)) {
    DrawText(graphic);
  } else {
    DrawImage(graphic);
  }
}

void UiPass::DrawImage(Graphic& graphic) {
  const auto& image = static_cast<const qv::Image&>(graphic);
  const RectMap map{graphic.rectTransform().GetWorldCorners()};
  const Color color = graphic.color();
  const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
  if (image.sprite.empty()) {
    Use(Source::Sprite, &cache_.White());
    batch_.Add({map.At(0, 0), map.At(0, 1), map.At(fill, 1), map.At(fill, 0)}, {0, 0}, {1, 1}, color, QuadMode::Flat);
    return;
  }
  const GpuTexture* texture = cache_.Texture("sprite:" + image.sprite);
  Use(Source::Sprite, texture);
  const float border = static_cast<float>(cache_.SpriteBorder(image.sprite));
  const Vec2 size = graphic.rectTransform().size();
  if (border <= 0 || size.x <= 0 || size.y <= 0) {
    // The right texture edge moves with `fill`, so a partly filled image is cut off rather than
    // squeezed.
    batch_.Add({map.At(0, 0), map.At(0, 1), map.At(fill, 1), map.At(fill, 0)}, {0, 0}, {fill, 1}, color);
    return;
  }
  // Nine slices: the corners keep their size in canvas units (one sprite
  // pixel each), the edges and middle stretch.
  const float bu = border / static_cast<float>(GpuCache::spriteSize);
  // The cap lets opposite corners meet but not overlap: a border of 20 takes 0.2 of a width of
  // 100, but 0.5 rather than 0.67 of a width of 30.
  const float fx = std::min(border / size.x, 0.5f);
  const float fy = std::min(border / size.y, 0.5f);
  const float xs[4] = {0, fx, 1 - fx, 1};
  const float ys[4] = {0, fy, 1 - fy, 1};
  const float us[4] = {0, bu, 1 - bu, 1};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      float x0 = xs[i], x1 = xs[i + 1];
      if (x0 >= fill) continue;
      float u1 = us[i + 1];
      if (x1 > fill) {
        // Here x0 < fill < x1, so the divisor is never zero. With x0 = 0.2, x1 = 0.8 and fill =
        // 0.5, the slice keeps half its texture width.
        u1 = us[i] + (us[i + 1] - us[i]) * (fill - x0) / (x1 - x0);
        x1 = fill;
      }
      // Picture rows run top first: v = 1 - fraction of the height.
      batch_.Add({map.At(x0, ys[j]), map.At(x0, ys[j + 1]), map.At(x1, ys[j + 1]), map.At(x1, ys[j])},
                 {us[i], 1 - us[j + 1]}, {u1, 1 - us[j]}, color);
    }
  }
}

void UiPass::DrawText(Graphic& graphic) {
  if (!text_) return;
  const auto& text = static_cast<const Text&>(graphic);
  if (text.text.empty()) return;
  const TextLayout layout = text.LayoutInRect();
  const Vec2 size = graphic.rectTransform().size();
  const RectMap map{graphic.rectTransform().GetWorldCorners()};
  const float w = size.x > 0 ? size.x : 1;
  const float h = size.y > 0 ? size.y : 1;
  // A zero-sized box still places the text around its pivot, one unit a unit.
  const Vec3 scale = graphic.rectTransform().lossyScale();
  // Screen vector for one layout unit: a box 200 wide shown across 400 pixels gives 2 pixels a
  // unit, rotation included.
  const Vec3 unitX = size.x > 0 ? (map.c[3] - map.c[0]) / w : Vec3(scale.x, 0, 0);
  const Vec3 unitY = size.y > 0 ? (map.c[1] - map.c[0]) / h : Vec3(0, scale.y, 0);
  // Layout points run down from the top left, so they start at that corner and subtract the upward
  // vector.
  const TextRenderer::Placement place = [&](Vec2 p) { return map.c[1] + unitX * p.x - unitY * p.y; };
  Use(Source::Atlas, nullptr);
  const Color color = graphic.color();
  const float luminance = 0.3f * color.r + 0.59f * color.g + 0.11f * color.b;
  const float fontSize = text.DrawnFontSize();
  // Light text gets its shadow first, so the glyphs land on top. The shadow's alpha follows the
  // text's, so both fade together; at font size 40 it sits 1.2 units right and 2.4 down.
  if (luminance > 0.6f) {
    text_->Emit(batch_, layout, fontSize, place, Multiply(Color(0.05f, 0.08f, 0.15f), 0.45f * color.a), 0.12f,
                {fontSize * 0.03f, fontSize * 0.06f});
  }
  text_->Emit(batch_, layout, fontSize, place, color);
}

}  // namespace qv
