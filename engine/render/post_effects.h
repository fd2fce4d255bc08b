#pragma once
// The camera image effects after the 3D view: bloom (bright pass at quarter
// size, two blur passes, added back) and colour grading, in one composite
// pass. Run only when one of them is on, so off costs nothing.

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
             const GradingSettings& grading);

 private:
  void FullScreen();

  PostPrograms programs_;
  RenderTarget bright_;
  RenderTarget blurred_;
  GLuint emptyVao_ = 0;
};

}  // namespace qv
