// The showcase as a player would look at it: the sky at the top, the ball's
// colours where it stands, the star counter's label, the GLES path, the
// quality presets, and the camera image effects.

#include <cmath>

#include "engine/render/antialiasing.h"
#include "engine/render/brightness_contrast_gamma.h"
#include "engine/render/camera.h"
#include "engine/render/mobile_bloom.h"
#include "engine/render/render_showcase.h"
#include "engine/scene/transform.h"
#include "engine/ui/rect_transform.h"
#include "render_fixture.h"

namespace qv::testing {
namespace {

// Draws the showcase scene at 640 by 360 and judges the finished pixels, either as mean colours
// around chosen points or as a difference between two whole frames. Build opens the context and
// fills the scene, and leaves engine null when no context came up, which is why the tests look at
// engine before drawing. World positions go through the main camera into screen pixels counted
// from the bottom, and Row turns these into frame rows counted from the top. A changed effect or
// preset reaches the picture only with a further frame, so tests change a setting, draw, and then
// read back.
class Showcase : public RenderTest {
 protected:
  static constexpr int width = 640;
  static constexpr int height = 360;

  void Build(GraphicsApi api = GraphicsApi::OpenGL33) {
    Open(api, width, height);
    if (!engine) return;
    BuildRenderShowcase(*engine);
  }
  // Looks the camera up on every call, so it follows a replaced camera; one must exist, since the
  // result is dereferenced at once.
  Camera& MainCamera() { return *Camera::Main(); }
  // Switches the component without removing it. T must already sit on the main camera, because the
  // lookup is not checked for null.
  template <class T>
  void SetEffect(bool enabled) {
    MainCamera().GetComponent<T>()->SetEnabled(enabled);
  }
  // Row from the top of the frame for a point given in screen pixels from the bottom.
  static int Row(float screenY) { return height - 1 - static_cast<int>(screenY); }
};

TEST_F(Showcase, TheSkyIsClearBlueAtTheTopAndPaleTowardsTheHorizon) {
  Build();
  if (!engine) return;
  const FramePixels frame = Draw(2);
  const Rgb top = MeanAround(frame, width / 2, 3, 2);
  EXPECT_GT(top.b, 200);
  // The gap to red rules out a white sky, which would pass the check on blue alone.
  EXPECT_GT(top.b - top.r, 60);
  // Lower in the sky, just above the mountains, the blue pales.
  const Rgb lower = MeanAround(frame, width / 2, height / 5, 2);
  EXPECT_GT(lower.r, top.r + 20);
}

TEST_F(Showcase, TheBasketballIsOrangeWhereItStandsAndTheFootballWhite) {
  Build();
  if (!engine) return;
  const FramePixels frame = Draw(2);
  const Vec2 screen{width, height};
  const Vec3 ball = MainCamera().WorldToScreenPoint(engine->Find("Ball")->transform().position(), screen);
  const Rgb orange = MeanAround(frame, static_cast<int>(ball.x), Row(ball.y), 3);
  EXPECT_GT(orange.r, 170);
  // The two gaps fix the order of the channels: yellow fails here because its green is near its
  // red, and pure red fails the next check. A mean of 200, 120, 60 passes all three.
  EXPECT_GT(orange.r - orange.g, 60);
  EXPECT_GT(orange.g - orange.b, 20);
  const Vec3 football = MainCamera().WorldToScreenPoint(engine->Find("Football")->transform().position(), screen);
  // The football is white with black patches: bright on average, and neutral.
  const Rgb white = MeanAround(frame, static_cast<int>(football.x), Row(football.y), 4);
  EXPECT_GT(white.r + white.g + white.b, 3 * 120);
  EXPECT_LT(std::abs(white.r - white.b), 40);
}

TEST_F(Showcase, TheStarCounterShowsWhiteLettersOnTheNavyPanel) {
  Build();
  if (!engine) return;
  const FramePixels frame = Draw(2);
  // The cast is unchecked and holds only while starsCount is a UI object with a RectTransform.
  auto& label = static_cast<RectTransform&>(engine->Find("starsCount")->transform());
  const Rect box = label.ScreenRect();
  int letters = 0, panel = 0, total = 0;
  for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.height); ++y) {
    for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.width); ++x) {
      // The box counts y upwards from the bottom of the screen, so each y is turned into a frame
      // row first.
      const Rgb c = At(frame, x, Row(static_cast<float>(y)));
      ++total;
      if (c.r > 225 && c.g > 225 && c.b > 225) ++letters;
      // Dark and bluish. No pixel can count as both letter and panel, as red must be above 225 for
      // one and below 70 for the other; blended letter edges may count as neither.
      if (c.b > c.r + 15 && c.r < 70) ++panel;
    }
  }
  ASSERT_GT(total, 0);
  EXPECT_GT(letters, total / 20) << "the digits are drawn";
  EXPECT_GT(panel, total / 4) << "around them the panel shows";
}

TEST_F(Showcase, OpenGlEsDrawsTheSamePictureAsOpenGl) {
  Build(GraphicsApi::OpenGL33);
  if (!engine) return;
  const FramePixels desktop = Draw(2);
  // Closes the first context so that Build can open another; desktop keeps its pixels. GoogleTest
  // calls TearDown again after the body, then for the second context.
  TearDown();
  Build(GraphicsApi::OpenGLES30);
  // Without this, a renderer that ended up on desktop GL would be compared with itself and pass.
  ASSERT_EQ(renderer->api(), GraphicsApi::OpenGLES30);
  const FramePixels phone = Draw(2);
  EXPECT_LT(MeanDifference(desktop, phone), 1.5);
}

TEST_F(Showcase, QualityPresetOneShowsMoreDetailThanPresetZero) {
  Build();
  if (!engine) return;
  renderer->SetQualityLevel(0);
  const FramePixels low = Draw(1);
  renderer->SetQualityLevel(1);
  const FramePixels high = renderer->ReadFrame();
  // The preset may only take hold when a frame is drawn, so a read-back straight after the change
  // must still give the old picture.
  EXPECT_EQ(MeanDifference(low, high), 0) << "nothing changes before the next frame";
  engine->Frame(0);
  EXPECT_GT(MeanDifference(low, renderer->ReadFrame()), 0.2);
}

TEST_F(Showcase, EffectsSwitchedOffGiveExactlyThePictureOfACameraWithoutThem) {
  Build();
  if (!engine) return;
  SetEffect<MobileBloom>(false);
  SetEffect<BrightnessContrastGamma>(false);
  SetEffect<Antialiasing>(false);
  const FramePixels off = Draw(1);
  EXPECT_FALSE(renderer->stats().bloom || renderer->stats().grading || renderer->stats().smoothed);
  // The old camera goes first, so that the tag finds only the new one.
  engine->DestroyImmediate(*engine->Find("Main Camera"));
  GameObject& camera = engine->CreateObject("Main Camera");
  camera.SetTag("MainCamera");
  auto* plain = camera.AddComponent<Camera>();
  // Field of view, position and target must equal those the showcase gives its own camera; change
  // them together, as the comparison below allows no difference at all.
  plain->fieldOfView = 60;
  camera.transform().SetLocalPosition({0, 3.4f, -6.5f});
  camera.transform().LookAt({0, 0.2f, 6});
  engine->Frame(0);
  EXPECT_EQ(MeanDifference(off, renderer->ReadFrame()), 0);
}

TEST_F(Showcase, EffectsFirstSwitchedOnAfterFramesWithoutThemShowFromTheNextFrame) {
  Build();
  if (!engine) return;
  SetEffect<MobileBloom>(false);
  SetEffect<Antialiasing>(false);
  SetEffect<BrightnessContrastGamma>(false);
  // Draws without the effects first, so that whatever they need is first asked for in the middle
  // of a run.
  engine->Frame(0);
  const FramePixels plain = Draw(0);
  EXPECT_FALSE(renderer->stats().bloom || renderer->stats().smoothed);
  SetEffect<MobileBloom>(true);
  SetEffect<Antialiasing>(true);
  engine->Frame(0);
  // Grading stays off, so the difference below comes from bloom and smoothing alone.
  EXPECT_TRUE(renderer->stats().bloom && renderer->stats().smoothed);
  EXPECT_GT(MeanDifference(plain, renderer->ReadFrame()), 0.2) << "the glow and the smoothed edges show";
}

TEST_F(Showcase, BloomBrightensTheGlowAroundAStar) {
  Build();
  if (!engine) return;
  SetEffect<MobileBloom>(false);
  const FramePixels plain = Draw(1);
  SetEffect<MobileBloom>(true);
  engine->Frame(0);
  const FramePixels bloomed = renderer->ReadFrame();
  EXPECT_TRUE(renderer->stats().bloom);
  const Vec3 star = MainCamera().WorldToScreenPoint(engine->Find("Star")->transform().position(), {width, height});
  // Just outside the star's core the blurred glow adds light.
  const Rgb before = MeanAround(plain, static_cast<int>(star.x) + 12, Row(star.y), 3);
  const Rgb after = MeanAround(bloomed, static_cast<int>(star.x) + 12, Row(star.y), 3);
  // The three channels are summed, so 12 means about 4 levels of extra light per channel.
  EXPECT_GT(after.r + after.g + after.b, before.r + before.g + before.b + 12);
}

TEST_F(Showcase, ColourGradingAppliesBrightnessAndChannelFactors) {
  Build();
  if (!engine) return;
  SetEffect<MobileBloom>(false);
  auto* grading = MainCamera().GetComponent<BrightnessContrastGamma>();
  // With contrast at 1 the factors below act as plain multipliers. The expected ratios also rest
  // on brightness and the channel factors starting at 1.
  grading->contrast = 1;
  const Rgb neutral = MeanAround(Draw(1), width / 2, 3, 2);
  grading->brightness = 0.5f;
  grading->blueColor = 0.5f;
  engine->Frame(0);
  const Rgb graded = MeanAround(renderer->ReadFrame(), width / 2, 3, 2);
  EXPECT_NEAR(graded.r, neutral.r * 0.5, 4);
  // Blue takes both factors, 0.5 * 0.5 = 0.25, while red takes brightness alone: a neutral blue of
  // 240 should come out near 60.
  EXPECT_NEAR(graded.b, neutral.b * 0.25, 4);
}

TEST_F(Showcase, AntiAliasingSmoothsEdgesIntoInBetweenColours) {
  Build();
  if (!engine) return;
  SetEffect<MobileBloom>(false);
  SetEffect<BrightnessContrastGamma>(false);
  SetEffect<Antialiasing>(false);
  const FramePixels aliased = Draw(1);
  SetEffect<Antialiasing>(true);
  engine->Frame(0);
  EXPECT_TRUE(renderer->stats().smoothed);
  const FramePixels smooth = renderer->ReadFrame();
  // Same picture overall, different only along edges.
  const double difference = MeanDifference(aliased, smooth);
  // The lower bound shows that smoothing did something; the upper one fails if it blurs or shifts
  // the whole picture.
  EXPECT_GT(difference, 0.05);
  EXPECT_LT(difference, 3);
}

}  // namespace
}  // namespace qv::testing
