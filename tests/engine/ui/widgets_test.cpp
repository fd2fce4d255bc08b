/*
 * Tests the slider, the text label and the interface tweens. Slider tests write values or move a
 * scripted finger and compare the value and the change notifications. Label tests compare the
 * text's natural size at its font size with what is drawn in its rectangle. Tween tests let engine
 * time run and read the animated property. The slider and tween tests use the UiTest scene, and a
 * frame has to run after a scripted touch before its effect is read; the label tests create a bare
 * Engine of their own.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>

#include "engine/core/log.h"
#include "engine/tween/tweens.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "ui_fixture.h"

namespace qv::testing {
namespace {

// The writes are made in order; `value` is what the slider holds at the end, and `notified` lists
// the values its listener saw.
struct SliderCase {
  const char* name;
  float min, max;
  bool whole;
  std::vector<float> writes;
  float value;
  std::vector<float> notified;
};

class SliderTest : public UiTest, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(SliderTest, ValueStaysInRangeAndReportsEachRealChange) {
  const SliderCase& c = GetParam();
  auto* slider = MakeElement("graphics", *canvas, {0, 0}, {400, 40}, false).AddComponent<Slider>();
  slider->SetMaxValue(c.max);
  slider->SetMinValue(c.min);
  slider->SetWholeNumbers(c.whole);
  std::vector<float> notified;
  // Added after the range is set, so changes caused by the setup are not recorded.
  slider->onValueChanged.AddListener([&](Slider& s) { notified.push_back(s.value()); });
  // With whole numbers, 3.2 becomes 3 and is reported, while 2.8 and 3 then give 3 again and stay
  // silent. In the range 0 to 1, -2 is clamped to the 0 the slider already holds, so only 0.25 and
  // the clamped 9 are reported.
  for (float v : c.writes) slider->SetValue(v);
  EXPECT_FLOAT_EQ(slider->value(), c.value);
  EXPECT_EQ(notified, c.notified);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SliderTest,
    ::testing::Values(SliderCase{"WholeNumbersRound", 1, 4, true, {2.4f, 2.6f}, 3, {2, 3}},
                      SliderCase{"SameRoundedValueIsNoChange", 1, 4, true, {3.2f, 2.8f, 3}, 3, {3}},
                      SliderCase{"ClampedToTheEnds", 0, 1, false, {-2, 0.25f, 9}, 1, {0.25f, 1}},
                      SliderCase{"WritingTheSameValueIsSilent", 0, 10, false, {5, 5, 5}, 5, {5}}),
    [](const auto& info) { return info.param.name; });

TEST_F(UiTest, SliderFollowsTheFingerAlongItsRectangleWhileInteractable) {
  GameObject& track = MakeElement("music", *canvas, {0, 0}, {400, 40}, false);
  auto* slider = track.AddComponent<Slider>();
  slider->SetMaxValue(4);
  slider->SetWholeNumbers(true);
  int changes = 0;
  slider->onValueChanged.AddListener([&](Slider&) { ++changes; });
  // The track spans x 760 .. 1160.
  input.scripted().TouchDown(0, {860, 540});
  RunFrames(1);
  // (860 - 760) / 400 of the way along a range of 4 is 1.
  EXPECT_FLOAT_EQ(slider->value(), 1);
  input.scripted().TouchMove(0, {1500, 540});
  RunFrames(1);
  EXPECT_FLOAT_EQ(slider->value(), 4) << "past the end stays at the maximum";
  slider->interactable = false;
  // The finger is still down from before. At 760 the value would drop to 0, so this shows that a
  // drag under way also stops once the slider is not interactable.
  input.scripted().TouchMove(0, {760, 540});
  RunFrames(1);
  EXPECT_FLOAT_EQ(slider->value(), 4);
  // From 0 to 1 and from 1 to 4; the ignored move adds none.
  EXPECT_EQ(changes, 2);
}

TEST(TextMeasure, UsesTheRealFontAndGrowsWithSizeAndLength) {
  Engine engine;
  GameObject& object = engine.CreateObject("label", nullptr, std::make_unique<RectTransform>());
  auto* text = object.AddComponent<Text>("3/12", 40);
  const Vec2 small = text->PreferredSize();
  // Four characters at size 40, so these bounds allow an average width between a quarter of the
  // font size and all of it.
  EXPECT_GT(small.x, 40);
  EXPECT_LT(small.x, 160);
  EXPECT_GT(small.y, 30);
  text->fontSize = 80;
  EXPECT_NEAR(text->PreferredSize().x, 2 * small.x, 2);
  text->text = "3/12 3/12";
  // Twice the size and two copies make four times the width, and the space between the copies adds
  // the rest.
  EXPECT_GT(text->PreferredSize().x, 4 * small.x);
  text->text = "";
  EXPECT_EQ(text->PreferredSize().x, 0);
}

struct FitCase {
  const char* name;
  Vec2 box;         // the label's rectangle, as a share of the text's own size
  bool wrap;
  float drawnShare;  // of fontSize
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FitCase. Failure messages then show the case name and not the raw bytes.
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class TextBestFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(TextBestFit, ALabelTooLargeForItsRectangleIsSetSmallerUntilItFits) {
  const FitCase& c = GetParam();
  Engine engine;
  GameObject& object = engine.CreateObject("label", nullptr, std::make_unique<RectTransform>());
  auto* text = object.AddComponent<Text>("RATE THE GAME", 42);
  text->alignment = TextAnchor::MiddleCenter;
  text->bestFit = true;
  text->wrap = c.wrap;
  const Vec2 natural = text->PreferredSize();
  // The product is taken per component, so a box of {0.8, 2} is 80 percent of the text's width and
  // twice its height.
  dynamic_cast<RectTransform&>(object.transform()).SetSizeDelta(natural * c.box);
  // The tighter axis decides and the size never goes up: {0.9, 0.6} gives 42 × 0.6 = 25.2, and
  // {1.5, 2} stays at 42.
  EXPECT_NEAR(text->DrawnFontSize(), 42 * c.drawnShare, 0.05f);
  EXPECT_EQ(text->Style().fontSize, text->DrawnFontSize());
  // The natural size stays that of fontSize.
  EXPECT_EQ(text->PreferredSize(), natural);
  // Wrapped text keeps its font size whatever the rectangle is, so these bounds hold for unwrapped
  // text only.
  if (!c.wrap) {
    const TextLayout layout = text->LayoutInRect();
    EXPECT_LE(layout.size.x, natural.x * c.box.x + 0.01f);
    EXPECT_LE(layout.size.y, natural.y * c.box.y + 0.01f);
    // A centred block wider than its rectangle would start at a negative x.
    EXPECT_GE(layout.position.x, -0.01f);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, TextBestFit,
                         ::testing::Values(FitCase{"RoomToSpareKeepsTheSize", {1.5f, 2}, false, 1},
                                           FitCase{"TooNarrowShrinksToTheWidth", {0.8f, 2}, false, 0.8f},
                                           FitCase{"TooLowShrinksToTheHeight", {2, 0.5f}, false, 0.5f},
                                           FitCase{"BothTakesTheTighter", {0.9f, 0.6f}, false, 0.6f},
                                           FitCase{"WrappedTextIsLeftAlone", {0.5f, 3}, true, 1}));

TEST(TextMeasure, MissingFontIsAnErrorNamingTheFile) {
  Log::SetEcho(false);
  // Drops lines logged earlier, so that the count at the end covers this test alone.
  Log::TakeRecent();
  const std::string missing = "/nonexistent/fonts/Interface.ttf";
  setenv("QV_FONT_FILE", missing.c_str(), 1);
  std::string error;
  const Font* font = Text::InterfaceFont(error);
  Engine engine;
  GameObject& object = engine.CreateObject("label", nullptr, std::make_unique<RectTransform>());
  auto* text = object.AddComponent<Text>("PLAY");
  const Vec2 size = text->PreferredSize();
  // Measured a second time on purpose: the missing file may be logged only once, however often the
  // font is asked for.
  text->PreferredSize();
  // Done before the first expectation, so that a failed ASSERT cannot leave the variable set for
  // later tests.
  unsetenv("QV_FONT_FILE");

  EXPECT_EQ(font, nullptr);
  EXPECT_NE(error.find(missing), std::string::npos) << error;
  EXPECT_EQ(size, Vec2(0, 0));
  const auto lines = Log::TakeRecent();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(missing), std::string::npos) << lines[0];
  // The same label measures correctly now, so the earlier failure must not be remembered for good.
  EXPECT_GT(text->PreferredSize().x, 0) << "the default font is used again";
}

TEST_F(UiTest, AnchoredPositionTweenSlidesAPanelAndStopsWhenKilled) {
  RectTransform& panel = RectOf(MakeElement("pause", *canvas, {0, 0}, {1920, 1080}, false));
  TweenAnchoredPosition(panel, {0, -1080}, 1).SetEase(Ease::Linear);
  RunSeconds(0.5);
  // Half of a linear one-second move over 1080 units. The tolerance of 20 is less than 0.02 s of
  // travel.
  EXPECT_NEAR(panel.anchoredPosition().y, -540, 20);
  EXPECT_NEAR(panel.localPosition().y, panel.anchoredPosition().y, 1e-3f);
  KillTweens(panel);
  const float stopped = panel.anchoredPosition().y;
  // Long enough for the tween to have reached its end had it not been killed.
  RunSeconds(1);
  EXPECT_EQ(panel.anchoredPosition().y, stopped);
}

TEST_F(UiTest, AlphaTweenChangesOnlyTheAlpha) {
  auto* image = MakeElement("fade", *canvas, {0, 0}, {10, 10}, false).GetComponent<Image>();
  image->SetColor({0.2f, 0.4f, 0.6f, 1});
  TweenAlpha(*image, 0, 0.25f);
  // Twice the tween's duration, so it has finished and the alpha must be exactly 0.
  RunSeconds(0.5);
  EXPECT_EQ(image->color(), (Color{0.2f, 0.4f, 0.6f, 0}));
}

}  // namespace
}  // namespace qv::testing
