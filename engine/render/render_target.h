#pragma once
// An offscreen framebuffer the renderer draws into: a colour texture (or a
// multisampled colour buffer) with an optional depth buffer. Owned by the
// renderer; recreated when the screen size or sample count changes.

#include <cstdint>
#include <vector>

#include "engine/render/gl_api.h"

namespace qv {

class RenderTarget {
 public:
  RenderTarget() = default;
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  // Does nothing when already of that shape. `samples` above 1 makes a
  // multisampled target, which must be resolved into a plain one to be read.
  void Ensure(int width, int height, int samples, bool depth);
  void Release();
  void Bind() const;
  // Copies colour into `target` (resolving samples) or, with null, into the
  // window's framebuffer at its size.
  void BlitTo(const RenderTarget* target, int windowWidth = 0, int windowHeight = 0) const;
  // RGBA rows, top row first.
  std::vector<std::uint8_t> ReadPixels() const;

  bool valid() const { return fbo_ != 0; }
  int width() const { return width_; }
  int height() const { return height_; }
  int samples() const { return samples_; }
  GLuint colorTexture() const { return colorTexture_; }

 private:
  GLuint fbo_ = 0;
  GLuint colorTexture_ = 0;
  GLuint colorBuffer_ = 0;
  GLuint depthBuffer_ = 0;
  int width_ = 0;
  int height_ = 0;
  int samples_ = 0;
  bool depth_ = false;
};

}  // namespace qv
