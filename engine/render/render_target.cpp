/*
 * Holds one framebuffer and its attachments. Ensure allocates the storage and records its shape;
 * Bind, BlitTo and ReadPixels then work from that recorded size. Ensure must therefore come first:
 * with no storage the framebuffer id is 0, which GL takes as the window's own. A target that holds
 * storage must be released or destroyed with its GL context current.
 */
#include "engine/render/render_target.h"

#include <algorithm>

namespace qv {

RenderTarget::~RenderTarget() { Release(); }

// Zeroing the ids makes a second call, or the destructor after an explicit Release, delete
// nothing.
void RenderTarget::Release() {
  if (depthBuffer_) glDeleteRenderbuffers(1, &depthBuffer_);
  if (colorBuffer_) glDeleteRenderbuffers(1, &colorBuffer_);
  if (colorTexture_) glDeleteTextures(1, &colorTexture_);
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  fbo_ = colorTexture_ = colorBuffer_ = depthBuffer_ = 0;
  width_ = height_ = samples_ = 0;
}

// A rebuild leaves the new framebuffer bound with undefined contents, while the early return binds
// nothing, so callers still need Bind before drawing.
void RenderTarget::Ensure(int width, int height, int samples, bool depth) {
  // Clamped before the comparison, so that repeated calls with 0 by 720 match the stored 1 by 720
  // and do not rebuild.
  width = std::max(width, 1);
  height = std::max(height, 1);
  samples = std::max(samples, 1);
  if (fbo_ && width == width_ && height == height_ && samples == samples_ && depth == depth_) return;
  Release();
  width_ = width;
  height_ = height;
  samples_ = samples;
  depth_ = depth;
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  if (samples > 1) {
    glGenRenderbuffers(1, &colorBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
  } else {
    glGenTextures(1, &colorTexture_);
    glBindTexture(GL_TEXTURE_2D, colorTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Only level 0 exists; GL's default minifying filter expects mipmaps and would leave the
    // texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture_, 0);
  }
  if (depth) {
    glGenRenderbuffers(1, &depthBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
    // Depth and colour must have the same sample count, or the framebuffer is incomplete.
    if (samples > 1) {
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    } else {
      glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    }
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
  }
}

void RenderTarget::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, width_, height_);
}

void RenderTarget::BlitTo(const RenderTarget* target, int windowWidth, int windowHeight) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target ? target->fbo_ : 0);
  const int w = target ? target->width_ : windowWidth;
  const int h = target ? target->height_ : windowHeight;
  // Resolving samples needs equal sizes; scaling needs no samples.
  const GLenum filter = (w == width_ && h == height_) ? GL_NEAREST : GL_LINEAR;
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, w, h, GL_COLOR_BUFFER_BIT, filter);
  // The window's framebuffer is bound afterwards, so further drawing into a target needs its Bind.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::vector<std::uint8_t> RenderTarget::ReadPixels() const {
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(width_) * height_ * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  // GL reads bottom row first; pictures keep the top row first.
  const std::size_t stride = static_cast<std::size_t>(width_) * 4;
  std::vector<std::uint8_t> flipped(rows.size());
  // With three rows, row 0 goes to row 2, row 1 stays and row 2 goes to row 0.
  for (int y = 0; y < height_; ++y) {
    std::copy_n(rows.begin() + static_cast<std::ptrdiff_t>(y * stride), stride,
                flipped.begin() + static_cast<std::ptrdiff_t>((height_ - 1 - y) * stride));
  }
  return flipped;
}

}  // namespace qv
