/*
 * Uploads pixels into a GL texture and sets its wrapping and filtering. UploadRgba can add a
 * mipmap chain, halved on the CPU when both sides are powers of two and left to the driver
 * otherwise; UploadRed never has one. The uploads record whether mipmaps and anisotropy apply, and
 * SetQuality reads that to choose filters, so it belongs after an upload.
 */
#include "engine/render/gpu_texture.h"

#include <algorithm>

#include <vector>

namespace qv {

namespace {

// A power of two shares no bit with the number below it: 8 & 7 is 0, 6 & 5 is 4. Zero would pass
// that test, hence side > 0.
bool PowerOfTwo(int side) { return side > 0 && (side & (side - 1)) == 0; }

}  // namespace

// Averages blocks of 2x2 texels per channel. An odd side above one loses its last row or column:
// width 5 gives 2, read from columns 0 to 3.
std::vector<std::uint8_t> HalveRgba(int width, int height, const std::uint8_t* pixels) {
  const int w = std::max(1, width / 2), h = std::max(1, height / 2);
  // A side already at one texel is averaged only along the other.
  const int stepX = width > 1 ? 1 : 0, stepY = height > 1 ? 1 : 0;
  std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  const auto at = [&](int x, int y, int c) {
    return static_cast<int>(pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4 +
                                   static_cast<std::size_t>(c)]);
  };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int sx = x * 2, sy = y * 2;
      for (int c = 0; c < 4; ++c) {
        // Where a step is 0 the same texel counts twice, so the sum still holds four values and
        // the divisor stays 4.
        const int sum = at(sx, sy, c) + at(sx + stepX, sy, c) + at(sx, sy + stepY, c) + at(sx + stepX, sy + stepY, c);
        // Adding 2 rounds to nearest: a sum of 7 gives 9 / 4 = 2, where plain division would give
        // 1.
        out[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4 +
            static_cast<std::size_t>(c)] = static_cast<std::uint8_t>((sum + 2) / 4);
      }
    }
  }
  return out;
}

GpuTexture::~GpuTexture() {
  if (id_) glDeleteTextures(1, &id_);
}

// Keeps an existing id, so a second upload replaces the image in the same texture. It stays bound
// for the calls that follow.
void GpuTexture::Create() {
  if (!id_) glGenTextures(1, &id_);
  glBindTexture(GL_TEXTURE_2D, id_);
}

void GpuTexture::UploadRgba(int width, int height, const std::uint8_t* pixels, const TextureOptions& options) {
  Create();
  width_ = width;
  height_ = height;
  mipmaps_ = options.mipmaps;
  anisotropic_ = options.anisotropic;
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  const GLint wrap = options.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  if (mipmaps_ && PowerOfTwo(width) && PowerOfTwo(height)) {
    // Made here rather than by the driver: the software renderer compiles a
    // shader for its first mipmap blit, which held up the first frame.
    std::vector<std::uint8_t> level;
    const std::uint8_t* above = pixels;
    // Runs down to 1x1, because GL counts a mipmapped texture as complete only with every level:
    // 8x2 is followed by 4x1, 2x1 and 1x1.
    for (int n = 1, w = width, h = height; w > 1 || h > 1; ++n) {
      // `above` may point into `level` itself. That works because the new vector is finished
      // before the assignment releases the old pixels.
      level = HalveRgba(w, h, above);
      w = std::max(1, w / 2);
      h = std::max(1, h / 2);
      glTexImage2D(GL_TEXTURE_2D, n, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
      above = level.data();
    }
  } else if (mipmaps_) {
    glGenerateMipmap(GL_TEXTURE_2D);
  }
  SetQuality(options.highQuality);
}

void GpuTexture::UploadRed(int width, int height, const std::uint8_t* pixels) {
  Create();
  width_ = width;
  height_ = height;
  mipmaps_ = false;
  // Rows are tightly packed at one byte per texel; with GL's default alignment of 4, a row of 5
  // would be read as 8 bytes.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

void GpuTexture::SetQuality(bool highQuality) {
  glBindTexture(GL_TEXTURE_2D, id_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // A mipmap filter on a texture without mipmaps would make it incomplete, and it would not sample
  // its picture.
  if (!mipmaps_) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    return;
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, highQuality ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
  if (HasGlExtension("GL_EXT_texture_filter_anisotropic")) {
    // 1 turns anisotropy off, and is written explicitly so that a switch back to low quality
    // undoes the 8.
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, highQuality && anisotropic_ ? 8.0f : 1.0f);
  }
}

// Units count from 0. The chosen unit stays active, so later texture binds go to it.
void GpuTexture::Bind(int unit) const {
  glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
  glBindTexture(GL_TEXTURE_2D, id_);
}

}  // namespace qv
