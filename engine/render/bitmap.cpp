/*
 * Stores a picture as one row-major array of four bytes per pixel and paints on it. Colours are
 * floats outside and bytes inside, converted by ToByte on each write. Draw goes through Blend for
 * each pixel, and Blend does its own clipping, whereas Pixel and SetPixel require coordinates
 * inside the picture.
 */
#include "engine/render/bitmap.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/assert.h"

namespace qv {

std::uint8_t ToByte(float channel) {
  // Written as a negation so that NaN, which fails every comparison, also ends up here.
  if (!(channel > 0)) return 0;
  return static_cast<std::uint8_t>(std::min(channel, 1.0f) * 255.0f + 0.5f);
}

Bitmap::Bitmap(int w, int h, const Color& fill) : width(std::max(w, 0)), height(std::max(h, 0)) {
  QV_ASSERT(w >= 0 && h >= 0, "image size must not be negative");
  // Widened to size_t before multiplying, so that large sizes do not overflow int.
  rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  Fill(fill);
}

std::uint8_t* Bitmap::PixelBytes(int x, int y) {
  QV_ASSERT(Contains(x, y), "pixel outside the image");
  return rgba.data() + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
}

const std::uint8_t* Bitmap::PixelBytes(int x, int y) const {
  QV_ASSERT(Contains(x, y), "pixel outside the image");
  return rgba.data() + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
}

Color Bitmap::Pixel(int x, int y) const {
  const std::uint8_t* p = PixelBytes(x, y);
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Bitmap::SetPixel(int x, int y, const Color& color) {
  std::uint8_t* p = PixelBytes(x, y);
  p[0] = ToByte(color.r);
  p[1] = ToByte(color.g);
  p[2] = ToByte(color.b);
  p[3] = ToByte(color.a);
}

void Bitmap::Fill(const Color& color) {
  const std::uint8_t bytes[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
  for (size_t i = 0; i < rgba.size(); i += 4) std::copy(bytes, bytes + 4, rgba.begin() + static_cast<long>(i));
}

// Clips the rectangle first, since SetPixel needs valid coordinates: x = -2 with w = 5 fills
// columns 0 to 2. A negative size fills nothing. Pixels are replaced, not blended.
void Bitmap::FillRect(int x, int y, int w, int h, const Color& color) {
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int x1 = std::min(x + w, width), y1 = std::min(y + h, height);
  for (int py = y0; py < y1; ++py) {
    for (int px = x0; px < x1; ++px) SetPixel(px, py, color);
  }
}

void Bitmap::Blend(int x, int y, const Color& color, float coverage) {
  if (!Contains(x, y)) return;
  const float sourceAlpha = std::clamp(color.a * coverage, 0.0f, 1.0f);
  // Leaving here also keeps outAlpha above zero for the divisions below.
  if (sourceAlpha <= 0) return;
  std::uint8_t* p = PixelBytes(x, y);
  const float destAlpha = p[3] / 255.0f;
  const float outAlpha = sourceAlpha + destAlpha * (1 - sourceAlpha);
  // With straight alpha each colour is weighted by its own opacity.
  const float destWeight = destAlpha * (1 - sourceAlpha) / outAlpha;
  // The two weights add up to 1. Paint at alpha 0.5 over a pixel at about 0.5 gives outAlpha 0.75,
  // with weights of 2/3 for the paint and 1/3 for what was there.
  const float sourceWeight = sourceAlpha / outAlpha;
  p[0] = ToByte(color.r * sourceWeight + p[0] / 255.0f * destWeight);
  p[1] = ToByte(color.g * sourceWeight + p[1] / 255.0f * destWeight);
  p[2] = ToByte(color.b * sourceWeight + p[2] / 255.0f * destWeight);
  p[3] = ToByte(outAlpha);
}

void Bitmap::Draw(const Bitmap& source, int x, int y) {
  for (int sy = 0; sy < source.height; ++sy) {
    for (int sx = 0; sx < source.width; ++sx) Blend(x + sx, y + sy, source.Pixel(sx, sy));
  }
}

// Works on a copy and leaves alpha as it is. Adding 127 rounds to nearest: 100 at alpha 130 gives
// 13127 / 255 = 51, where plain division would give 50.
Bitmap Premultiplied(const Bitmap& image) {
  Bitmap result = image;
  for (size_t i = 0; i < result.rgba.size(); i += 4) {
    const unsigned alpha = result.rgba[i + 3];
    for (size_t c = 0; c < 3; ++c) result.rgba[i + c] = static_cast<std::uint8_t>((result.rgba[i + c] * alpha + 127) / 255);
  }
  return result;
}

// Alpha counts like the colour channels: opaque black against opaque white gives 0.75, as three of
// four channels differ fully. The empty check avoids dividing by zero.
float MeanDifference(const Bitmap& a, const Bitmap& b) {
  if (a.width != b.width || a.height != b.height) return 1;
  if (a.rgba.empty()) return 0;
  double sum = 0;
  for (size_t i = 0; i < a.rgba.size(); ++i) sum += std::abs(int(a.rgba[i]) - int(b.rgba[i]));
  return static_cast<float>(sum / (255.0 * static_cast<double>(a.rgba.size())));
}

}  // namespace qv
