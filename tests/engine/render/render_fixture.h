#pragma once
// A hidden window with a real GL context (Mesa under Xvfb in CI), an engine
// with the input system and the renderer drawing into a small offscreen
// frame, and helpers that read the drawn pixels back.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/gl_window.h"
#include "engine/render/render_system.h"

namespace qv::testing {

struct Rgb {
  int r = 0, g = 0, b = 0;
};

class RenderTest : public ::testing::Test {
 protected:
  // Opens the context for `api` and a frame (and screen) of this size; the
  // test is skipped with the reason when there is no display at all.
  void Open(GraphicsApi api = GraphicsApi::OpenGL33, int width = 320, int height = 180);
  void TearDown() override;

  // Runs frames of 1/60 s (drawing each) and returns the last one.
  FramePixels Draw(int frames = 1);
  static Rgb At(const FramePixels& frame, int x, int y);
  // Mean colour of a square of `radius` pixels around (x, y); rows from the top.
  static Rgb MeanAround(const FramePixels& frame, int x, int y, int radius);
  static double MeanDifference(const FramePixels& a, const FramePixels& b);

  // A camera tagged "MainCamera" at the origin looking along +z, clearing
  // to `background`.
  GameObject& AddCamera(const Color& background);

  int frameWidth = 320;
  int frameHeight = 180;
  std::unique_ptr<GlWindow> window;
  std::unique_ptr<Engine> engine;
  RenderSystem* renderer = nullptr;
};

}  // namespace qv::testing
