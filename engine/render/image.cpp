/*
 * Reads and writes RGBA8 pixels through floating-point colours. PixelBytes turns coordinates into
 * an address for Pixel, SetPixel and Blend, and ToByte converts each written channel. SetPixel and
 * the fills replace what is there, while Blend composes over it.
 */
#include "engine/render/image.h"

#include <algorithm>

#include "engine/core/assert.h"

namespace qv {

uint8_t ToByte(float channel) {
  // The cast drops the fraction, so adding 0.5 rounds to nearest: 0.5 becomes 127.5, then 128.
  return static_cast<uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
}

Image::Image(int w, int h, const Color& fill) : width(w), height(h) {
  QV_ASSERT(w >= 0 && h >= 0, "image size must not be negative");
  rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  Fill(fill);
}

uint8_t* Image::PixelBytes(int x, int y) {
  QV_ASSERT(Contains(x, y), "pixel outside the image");
  // At width 10, pixel (3, 2) is number 23 and starts at byte 92.
  return rgba.data() + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
}

const uint8_t* Image::PixelBytes(int x, int y) const {
  QV_ASSERT(Contains(x, y), "pixel outside the image");
  return rgba.data() + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
}

Color Image::Pixel(int x, int y) const {
  const uint8_t* p = PixelBytes(x, y);
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Image::SetPixel(int x, int y, const Color& color) {
  uint8_t* p = PixelBytes(x, y);
  p[0] = ToByte(color.r);
  p[1] = ToByte(color.g);
  p[2] = ToByte(color.b);
  p[3] = ToByte(color.a);
}

void Image::Fill(const Color& color) {
  const uint8_t bytes[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
  for (size_t i = 0; i < rgba.size(); i += 4) std::copy(bytes, bytes + 4, rgba.begin() + static_cast<long>(i));
}

void Image::FillRect(int x, int y, int w, int h, const Color& color) {
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  // A rectangle wholly outside gives an empty range; x = -2 with w = 5 fills columns 0 to 2.
  const int x1 = std::min(x + w, width), y1 = std::min(y + h, height);
  for (int py = y0; py < y1; ++py) {
    for (int px = x0; px < x1; ++px) SetPixel(px, py, color);
  }
}

void Image::Blend(int x, int y, const Color& color, float coverage) {
  // Unlike in SetPixel, points outside are skipped, so shapes may hang over the edge.
  if (!Contains(x, y)) return;
  const float sourceAlpha = std::clamp(color.a * coverage, 0.0f, 1.0f);
  // Leaving here also keeps outAlpha above zero for the divisions below.
  if (sourceAlpha <= 0) return;
  uint8_t* p = PixelBytes(x, y);
  const float destAlpha = p[3] / 255.0f;
  const float outAlpha = sourceAlpha + destAlpha * (1 - sourceAlpha);
  // With straight alpha each colour is weighted by its own opacity.
  const float destWeight = destAlpha * (1 - sourceAlpha) / outAlpha;
  // The two weights add up to 1: half-opaque over half-opaque gives alpha 0.75, with 2/3 source
  // and 1/3 destination.
  const float sourceWeight = sourceAlpha / outAlpha;
  p[0] = ToByte(color.r * sourceWeight + p[0] / 255.0f * destWeight);
  p[1] = ToByte(color.g * sourceWeight + p[1] / 255.0f * destWeight);
  p[2] = ToByte(color.b * sourceWeight + p[2] / 255.0f * destWeight);
  p[3] = ToByte(outAlpha);
}

}  // namespace qv
