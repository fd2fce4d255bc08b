#pragma once
// A 2D texture on the GPU, from RGBA8 pixels or a single-channel atlas.
// Owned by the renderer's texture cache; needs its GL context current.

#include <cstdint>
#include <vector>

#include "engine/render/gl_api.h"

namespace qv {

struct TextureOptions {
  bool repeat = true;
  bool mipmaps = true;
  // Quality preset 1 filters trilinear and anisotropic; 0 bilinear, nearest mip.
  bool highQuality = false;
  // False: trilinear at most, whatever the preset.
  bool anisotropic = true;
};

// The next mipmap level of RGBA8 pixels: each texel the rounded mean of the
// two by two above it (of the two where a side is one texel already).
std::vector<std::uint8_t> HalveRgba(int width, int height, const std::uint8_t* pixels);

class GpuTexture {
 public:
  GpuTexture() = default;
  ~GpuTexture();
  GpuTexture(const GpuTexture&) = delete;
  GpuTexture& operator=(const GpuTexture&) = delete;

  // Rows top first, as Bitmap keeps them; v = 0 is the first row.
  void UploadRgba(int width, int height, const std::uint8_t* pixels, const TextureOptions& options);
  void UploadRed(int width, int height, const std::uint8_t* pixels);
  void SetQuality(bool highQuality);
  void Bind(int unit) const;

  GLuint id() const { return id_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  void Create();
  GLuint id_ = 0;
  int width_ = 0;
  int height_ = 0;
  bool mipmaps_ = false;
  bool anisotropic_ = true;
};

}  // namespace qv
