#pragma once
// Everything about the frame being drawn that every pass reads: the camera's
// matrices, the sun and ambient light, the sky and the fog. Built once per
// frame by the render system from the scene's Camera, Light, Sky and Fog.

#include "engine/core/math.h"

namespace qv {

class Engine;

struct FrameView {
  Mat4 view{1.0f};
  Mat4 projection{1.0f};
  Mat4 viewProjection{1.0f};
  Vec3 cameraPosition{0, 0, 0};
  Vec3 cameraRight{1, 0, 0};
  Vec3 cameraUp{0, 1, 0};
  Vec3 cameraForward{0, 0, 1};
  bool hasCamera = false;

  // Towards the sun.
  Vec3 sunDirection{0, 1, 0};
  Vec3 sunColor{1, 1, 1};
  Vec3 ambientSky{0.6f, 0.7f, 0.8f};
  Vec3 ambientGround{0.4f, 0.4f, 0.4f};

  bool clearToSky = true;
  Color clearColor{0, 0, 0, 1};
  Vec3 zenith{0.31f, 0.62f, 0.9f};
  Vec3 horizon{0.83f, 0.92f, 0.97f};
  Vec3 below{0.61f, 0.76f, 0.89f};
  float sunGlow = 1;

  bool fog = false;
  Vec3 fogColor{0.83f, 0.92f, 0.97f};
  float fogStart = 40;
  float fogEnd = 250;

  // Colour grading drawn with the scene itself when no image effect needs
  // the ungraded picture; one and zero leave the colours as they are.
  Vec3 gradeScale{1, 1, 1};
  Vec3 gradeOffset{0, 0, 0};

  // Quality preset 1: highlights, finer filtering, softer shadows.
  bool highQuality = false;
  double time = 0;

  // Reads the scene's main camera, light, sky and fog for a target of this aspect.
  static FrameView FromScene(Engine& engine, float aspect, int qualityLevel);
};

}  // namespace qv
