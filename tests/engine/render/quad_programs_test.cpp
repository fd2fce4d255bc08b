// Each kind of quad draws through a program of its own: every such program
// builds for both APIs, a batch draws each run of one kind with that kind's
// program, and a frame of sprites, flat panels, glyphs and a glow in the
// scene shows each as it should, the interface ungraded over a graded scene.

#include "engine/render/quad_programs.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/render/brightness_contrast_gamma.h"
#include "engine/render/halo.h"
#include "engine/render/quad_batch.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "render_fixture.h"

namespace qv::testing {
namespace {

class QuadProgramsTest : public RenderTest {};

TEST_F(QuadProgramsTest, EveryKindOfQuadBuildsForOpenGlAndForOpenGlEs) {
  for (GraphicsApi api : {GraphicsApi::OpenGL33, GraphicsApi::OpenGLES30}) {
    Open(api);
    if (!engine) return;
    QuadPrograms programs(api);
    std::string error;
    EXPECT_TRUE(programs.BuildAll(error)) << error;
    for (unsigned mode : {shaders::quadTexture, shaders::quadField, shaders::quadFlat}) {
      EXPECT_NE(programs.For(mode), nullptr) << "interface, mode " << mode;
      EXPECT_NE(programs.For(mode | shaders::quadScene), nullptr) << "scene, mode " << mode;
    }
    EXPECT_EQ(programs.For(shaders::quadModes), nullptr);
    TearDown();
  }
}

TEST_F(QuadProgramsTest, ABatchDrawsEachRunOfOneKindOfQuadWithItsOwnProgram) {
  Open();
  if (!engine) return;
  QuadPrograms programs(GraphicsApi::OpenGL33);
  QuadBatch batch;
  std::vector<QuadMode> drawn;
  bool ready = true;
  batch.SetReady([&](QuadMode mode) {
    drawn.push_back(mode);
    ShaderProgram* program = programs.For(static_cast<unsigned>(mode));
    if (program) program->Use();
    return ready && program;
  });
  const std::array<Vec3, 4> corners{Vec3(0, 0, 0), Vec3(0, 1, 0), Vec3(1, 1, 0), Vec3(1, 0, 0)};
  const Color white{1, 1, 1, 1};
  for (QuadMode mode : {QuadMode::Texture, QuadMode::Texture, QuadMode::DistanceField,
                        QuadMode::DistanceField, QuadMode::Flat, QuadMode::Texture}) {
    batch.Add(corners, {0, 0}, {1, 1}, white, mode);
  }
  batch.Flush();
  const std::vector<QuadMode> runs{QuadMode::Texture, QuadMode::DistanceField, QuadMode::Flat,
                                   QuadMode::Texture};
  EXPECT_EQ(drawn, runs);
  EXPECT_EQ(batch.drawCalls(), runs.size());
  EXPECT_TRUE(batch.Empty());
  // Nothing is drawn when the program cannot be had.
  ready = false;
  batch.Add(corners, {0, 0}, {1, 1}, white, QuadMode::Flat);
  batch.Flush();
  EXPECT_EQ(batch.drawCalls(), runs.size());
  EXPECT_TRUE(batch.Empty());
}

class QuadFrame : public RenderTest {
 protected:
  static constexpr int width = 320;
  static constexpr int height = 180;
  static constexpr Color panelColor{0.2f, 0.6f, 0.4f, 1};

  void Build(bool graded) {
    Open(GraphicsApi::OpenGL33, width, height);
    if (!engine) return;
    GameObject& camera = AddCamera({0.1f, 0.1f, 0.1f, 1});
    if (graded) camera.AddComponent<BrightnessContrastGamma>()->brightness = 0.5f;
    GameObject& glow = engine->CreateObject("glow");
    glow.transform().SetPosition({0, 0, 5});
    glow.AddComponent<Halo>()->color = Color(1, 0.8f, 0.4f, 1);
    GameObject& canvasObject = engine->CreateObject("Canvas", nullptr, std::make_unique<RectTransform>());
    canvasObject.AddComponent<Canvas>();
    GameObject& panel =
        engine->CreateObject("panel", &canvasObject.transform(), std::make_unique<RectTransform>());
    static_cast<RectTransform&>(panel.transform()).SetSizeDelta({40, 40});
    panel.transform().SetLocalPosition({-120, 50, 0});
    panel.AddComponent<Image>()->SetColor(panelColor);
    GameObject& button =
        engine->CreateObject("button", &canvasObject.transform(), std::make_unique<RectTransform>());
    static_cast<RectTransform&>(button.transform()).SetSizeDelta({60, 40});
    button.transform().SetLocalPosition({120, 50, 0});
    button.AddComponent<Image>("Button");
    GameObject& label =
        engine->CreateObject("label", &canvasObject.transform(), std::make_unique<RectTransform>());
    static_cast<RectTransform&>(label.transform()).SetSizeDelta({200, 50});
    label.transform().SetLocalPosition({0, -55, 0});
    label.AddComponent<Text>("WWW", 44);
  }
  // The centre of a canvas position, as a pixel of the frame (rows from the top).
  static Rgb Around(const FramePixels& frame, Vec2 canvas, int radius = 2) {
    return MeanAround(frame, width / 2 + static_cast<int>(canvas.x), height / 2 - static_cast<int>(canvas.y),
                      radius);
  }
  static int BrightPixels(const FramePixels& frame, Vec2 canvas, Vec2 size) {
    int bright = 0;
    for (int y = 0; y < static_cast<int>(size.y); ++y) {
      for (int x = 0; x < static_cast<int>(size.x); ++x) {
        const Rgb c = At(frame, width / 2 + static_cast<int>(canvas.x - size.x / 2) + x,
                         height / 2 - static_cast<int>(canvas.y + size.y / 2) + y);
        if (c.r > 225 && c.g > 225 && c.b > 225) ++bright;
      }
    }
    return bright;
  }
};

TEST_F(QuadFrame, SpritesPanelsGlyphsAndAGlowShowAndOnlyTheSceneIsGraded) {
  Build(false);
  if (!engine) return;
  const FramePixels plain = Draw(2);
  TearDown();
  Build(true);
  if (!engine) return;
  const FramePixels graded = Draw(2);

  for (const FramePixels* frame : {&plain, &graded}) {
    const Rgb panel = Around(*frame, {-120, 50});
    EXPECT_NEAR(panel.r, 51, 1);
    EXPECT_NEAR(panel.g, 153, 1);
    EXPECT_NEAR(panel.b, 102, 1);
    // The letters are white where they stand, their box dark elsewhere.
    const int letters = BrightPixels(*frame, {0, -55}, {200, 50});
    EXPECT_GT(letters, 200);
    EXPECT_LT(letters, 200 * 50 / 2);
  }
  // The button's sprite is drawn, the same graded or not.
  const Rgb button = Around(plain, {120, 50}, 4);
  EXPECT_GT(button.r + button.g + button.b, 3 * 60);
  const Rgb gradedButton = Around(graded, {120, 50}, 4);
  EXPECT_NEAR(gradedButton.b, button.b, 1);
  // The glow adds light to the scene, and the grading halves all of it.
  const Rgb glow = Around(plain, {0, 0});
  const Rgb gradedGlow = Around(graded, {0, 0});
  EXPECT_GT(glow.r, 25 + 80);
  EXPECT_NEAR(gradedGlow.r, glow.r * 0.5, 3);
  EXPECT_NEAR(gradedGlow.g, glow.g * 0.5, 3);
  const Rgb background = Around(plain, {0, 70});
  EXPECT_NEAR(Around(graded, {0, 70}).r, background.r * 0.5, 1);
}

}  // namespace
}  // namespace qv::testing
