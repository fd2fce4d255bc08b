#pragma once
// The screen the game is shown on: its size in pixels and its safe area (the
// part not covered by notches or rounded corners). Kept by the input system,
// which hears about size changes from its backends; headless it is
// 1920 × 1080 unless set. `Screen` reads the current engine's.

#include "engine/core/math.h"

namespace qv {

// An axis-aligned rectangle: corner (x, y) with y up, and its extent.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + width, y + height}; }
  Vec2 center() const { return {x + width / 2, y + height / 2}; }
  Vec2 size() const { return {width, height}; }
  // Edges included, so a point on a shared border hits both neighbours.
  bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
  bool operator==(const Rect&) const = default;
};

struct ScreenState {
  static constexpr int defaultWidth = 1920;
  static constexpr int defaultHeight = 1080;
  int width = defaultWidth;
  int height = defaultHeight;
  // Empty (zero size) means the whole screen.
  Rect safeArea{};
  Rect SafeArea() const;
};

class Screen {
 public:
  static int width();
  static int height();
  static Vec2 size();
  // In pixels; the whole screen unless a backend or test said otherwise.
  static Rect safeArea();
  // Need an input system on the current engine.
  static void SetSize(int width, int height);
  static void SetSafeArea(const Rect& area);
};

}  // namespace qv
