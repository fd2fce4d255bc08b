#pragma once
// Draws the interface over the 3D view: every root canvas in sorting order
// (stable, so equal orders keep the scene's order) and, inside each, the
// elements depth-first in hierarchy order, a child over its parent. This
// is the order the event system raycasts in, so what the eye sees on top is
// what a tap reaches. Images use generated sprites (nine-sliced where the
// sprite has a border); texts use the distance-field atlas with a soft
// shadow under light text. The keyboard's focus, when shown, is framed
// last.

#include <cstdint>
#include <vector>

#include "engine/render/gpu_cache.h"
#include "engine/render/quad_batch.h"
#include "engine/render/quad_programs.h"
#include "engine/render/text_renderer.h"
#include "engine/ui/canvas.h"

namespace qv {

class Engine;
class GameObject;
class Graphic;
class Selectable;

class UiPass {
 public:
  UiPass(QuadPrograms& programs, GpuCache& cache, QuadBatch& batch, TextRenderer* text)
      : programs_(programs), cache_(cache), batch_(batch), text_(text) {}

  // `screen` is the size the canvases are laid out for, mapped onto the
  // whole bound target.
  void Draw(Engine& engine, Vec2 screen) { Walk(engine, screen, nullptr); }
  // A signature of everything Draw would draw now, without drawing.
  std::uint64_t Sign(Engine& engine, Vec2 screen);
  std::size_t drawnGraphics() const { return drawn_; }
  // The last Draw or Sign found an opaque flat image over the whole screen
  // (a loading screen): nothing drawn under the interface shows.
  bool covered() const { return covered_; }

 private:
  struct Entry {
    Graphic* graphic;
    int sortingOrder;
  };
  enum class Source { None, Sprite, Atlas };

  void Walk(Engine& engine, Vec2 screen, Signature* signing);
  void Collect(GameObject& object, int sortingOrder, bool onCanvas, std::vector<Entry>& out) const;
  void DrawGraphic(Graphic& graphic);
  void DrawImage(Graphic& graphic);
  void DrawText(Graphic& graphic);
  void DrawFocus(const Selectable& control, Vec2 screen);
  void Use(Source source, const GpuTexture* texture);
  // Binds the interface's program for quads of `mode` and the texture they use.
  bool Ready(QuadMode mode);

  QuadPrograms& programs_;
  GpuCache& cache_;
  QuadBatch& batch_;
  TextRenderer* text_;
  Source source_ = Source::None;
  const GpuTexture* texture_ = nullptr;
  Signature* signing_ = nullptr;
  Mat4 screenProjection_{1};
  std::size_t drawn_ = 0;
  bool covered_ = false;
  LayoutWatch layout_;
};

}  // namespace qv
