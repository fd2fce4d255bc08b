#pragma once
// The camera image effects after the 3D view: anti-aliasing (edges blended
// along their direction), bloom (bright pass at quarter size, two blur
// passes, added back) and colour grading, in one composite pass. Run only
// when one of them is on (grading: when it needs a pass of its own), so off
// (or neutral) costs nothing.

#include "engine/render/render_target.h"
#include "engine/render/shader_program.h"

namespace qv {

struct BloomSettings {
  bool enabled = false;
  float amount = 0;
  float blur = 1;
  float threshold = 0.7f;
};

struct GradingSettings {
  bool enabled = false;
  float brightness = 1;
  float contrast = 1;
  Vec3 channels{1, 1, 1};
  float gamma = 1;
  // Neutral grading leaves an 8-bit picture exactly as it is.
  bool ChangesPicture() const;
  // Without gamma the grading is a scale and an offset per channel, which
  // the scene's shaders can apply as they draw, sparing a full-screen pass.
  bool IsAffine() const { return gamma == 1; }
  Vec3 Scale() const { return channels * (brightness * contrast); }
  Vec3 Offset() const { return channels * (0.5f - 0.5f * contrast); }
};

struct PostPrograms {
  ShaderProgram* brightPass;
  ShaderProgram* blur;
  ShaderProgram* composite;
};

class PostEffects {
 public:
  explicit PostEffects(PostPrograms programs) : programs_(programs) {}
  ~PostEffects();
  PostEffects(const PostEffects&) = delete;
  PostEffects& operator=(const PostEffects&) = delete;

  // Reads `source`'s colour texture and writes the graded picture into `destination`.
  void Apply(const RenderTarget& source, RenderTarget& destination, const BloomSettings& bloom,
             const GradingSettings& grading, bool smoothEdges);
  // A frame without the pass: its bloom targets are given back.
  void Skip();
  // What the last frame's pass did.
  bool bloomed() const { return bloomed_; }
  bool graded() const { return graded_; }
  bool smoothed() const { return smoothed_; }

 private:
  void FullScreen();

  PostPrograms programs_;
  RenderTarget bright_;
  RenderTarget blurred_;
  GLuint emptyVao_ = 0;
  bool bloomed_ = false;
  bool graded_ = false;
  bool smoothed_ = false;
};

}  // namespace qv
