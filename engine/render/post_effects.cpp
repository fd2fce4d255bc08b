/*
 * Runs the image effects over a finished frame: an optional quarter-size bloom, then one composite
 * draw that applies bloom, edge smoothing and grading together. The two bloom targets are kept
 * while bloom is on and released when it is off or the effects are skipped. A current GL context
 * is needed throughout, including in the destructor.
 */
#include "engine/render/post_effects.h"

#include <algorithm>

namespace qv {

PostEffects::~PostEffects() {
  if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

void PostEffects::FullScreen() {
  // Core-profile GL refuses to draw without a vertex array, even when no attributes are read.
  if (!emptyVao_) glGenVertexArrays(1, &emptyVao_);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
}

void PostEffects::Skip() {
  bright_.Release();
  blurred_.Release();
  bloomed_ = graded_ = smoothed_ = false;
}

bool GradingSettings::ChangesPicture() const {
  return enabled && (brightness != 1 || contrast != 1 || channels != Vec3(1, 1, 1) || gamma != 1);
}

void PostEffects::Apply(const RenderTarget& source, RenderTarget& destination, const BloomSettings& bloom,
                        const GradingSettings& grading, bool smoothEdges) {
  bloomed_ = bloom.enabled;
  graded_ = grading.enabled;
  smoothed_ = smoothEdges;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glActiveTexture(GL_TEXTURE0);
  if (bloom.enabled) {
    // 1920 by 1080 becomes 480 by 270; the floor of 1 keeps tiny frames from reaching size zero.
    const int w = std::max(source.width() / 4, 1);
    const int h = std::max(source.height() / 4, 1);
    bright_.Ensure(w, h, 1, false);
    blurred_.Ensure(w, h, 1, false);
    bright_.Bind();
    programs_.brightPass->Use();
    programs_.brightPass->Set("uTexture", 0);
    programs_.brightPass->Set("uTexel", Vec2(1.0f / source.width(), 1.0f / source.height()));
    programs_.brightPass->Set("uThreshold", bloom.threshold);
    glBindTexture(GL_TEXTURE_2D, source.colorTexture());
    FullScreen();
    ShaderProgram& blur = *programs_.blur;
    blur.Use();
    blur.Set("uTexture", 0);
    // Across into `blurred_`, then down back into `bright_`: a target is never read while being
    // written, and the result ends in `bright_`.
    blurred_.Bind();
    blur.Set("uStep", Vec2(bloom.blur / w, 0));
    glBindTexture(GL_TEXTURE_2D, bright_.colorTexture());
    FullScreen();
    bright_.Bind();
    blur.Set("uStep", Vec2(0, bloom.blur / h));
    glBindTexture(GL_TEXTURE_2D, blurred_.colorTexture());
    FullScreen();
  } else {
    bright_.Release();
    blurred_.Release();
  }
  destination.Bind();
  ShaderProgram& c = *programs_.composite;
  c.Use();
  c.Set("uScene", 0);
  c.Set("uBloom", 1);
  c.Set("uBloomTexel", Vec2(1.0f / static_cast<float>(destination.width()), 1.0f / static_cast<float>(destination.height())));
  c.Set("uBloomAmount", bloom.enabled ? bloom.amount : 0.0f);
  c.Set("uSmooth", smoothEdges ? 1.0f : 0.0f);
  c.Set("uGrading", grading.enabled ? 1.0f : 0.0f);
  c.Set("uBrightness", grading.brightness);
  c.Set("uContrast", grading.contrast);
  c.Set("uChannels", grading.channels);
  c.Set("uGamma", grading.gamma);
  glActiveTexture(GL_TEXTURE1);
  // With bloom off its target is released, so the scene stands in and the zero amount cancels it.
  glBindTexture(GL_TEXTURE_2D, bloom.enabled ? bright_.colorTexture() : source.colorTexture());
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, source.colorTexture());
  FullScreen();
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
}

}  // namespace qv
