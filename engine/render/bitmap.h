#pragma once
// A CPU-side RGBA8 picture: what the texture and sprite generators paint into
// before the renderer uploads it. Rows run top to bottom; alpha is straight
// (not premultiplied), which is what PNG files and the UI tint expect.

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace qv {

struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  Bitmap() = default;
  // Every pixel starts as `fill`. Transparent fills should still carry the
  // colour the picture is painted in, so that filtered edges do not darken.
  Bitmap(int width, int height, const Color& fill = Color(0, 0, 0, 0));

  bool Empty() const { return width <= 0 || height <= 0; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }

  std::uint8_t* PixelBytes(int x, int y);
  const std::uint8_t* PixelBytes(int x, int y) const;
  Color Pixel(int x, int y) const;
  void SetPixel(int x, int y, const Color& color);

  void Fill(const Color& color);
  // Pixels outside the picture are clipped away.
  void FillRect(int x, int y, int w, int h, const Color& color);
  // Source-over compositing of `color` whose alpha is scaled by `coverage`
  // (0 .. 1, the share of the pixel a shape covers).
  void Blend(int x, int y, const Color& color, float coverage = 1);
  // Source-over of a whole picture with its top-left corner at (x, y).
  void Draw(const Bitmap& source, int x, int y);
  bool operator==(const Bitmap&) const = default;
};

// Byte from a 0 .. 1 channel, rounded and clamped (NaN reads as 0).
std::uint8_t ToByte(float channel);

// The same picture with colour multiplied by alpha, for renderers that blend
// premultiplied.
Bitmap Premultiplied(const Bitmap& image);

// Mean absolute difference of all channels, 0 (same) .. 1; pictures of
// different sizes differ by 1.
float MeanDifference(const Bitmap& a, const Bitmap& b);

}  // namespace qv
