/*
 * Runs tweens on a live engine and checks the values they leave on transforms and on plain
 * variables. Each test starts one or more tweens, advances the engine by seconds or frames, and
 * compares the state with what duration, delay, ease and loops imply. Many run times overshoot the
 * nominal end a little, so that the final frame has certainly passed before exact values are
 * compared.
 */
#include <gtest/gtest.h>

#include "engine/tween/path.h"
#include "engine/tween/tweens.h"
#include "support/engine_fixture.h"

namespace qv::testing {
namespace {

class Tweens : public EngineTest {
 protected:
  // The base class is constructed first, so the engine already exists when the object is created.
  Tweens() : object(engine->CreateObject("o")) {}
  Transform& t() { return object.transform(); }
  GameObject& object;
};

// A start value taken at creation, where x is 0, would give 5 at the midpoint. Taken after the
// delay it is 2, so halfway to 10 is 6.
TEST_F(Tweens, StartValueIsTakenWhenTheTweenStartsAndTheEndIsReachedExactly) {
  TweenLocalPosition(t(), {10, 0, 0}, 1).SetEase(Ease::Linear).SetDelay(0.5f);
  t().SetLocalPosition({2, 0, 0});  // moved before the delay ends
  RunSeconds(0.5);
  EXPECT_FLOAT_EQ(t().localPosition().x, 2);
  RunSeconds(0.5);
  // The object moves 8 units per second, so 0.15 allows for a timing error of just under 0.019
  // seconds.
  EXPECT_NEAR(t().localPosition().x, 6, 0.15f);
  RunSeconds(0.5);
  EXPECT_EQ(t().localPosition(), (Vec3{10, 0, 0}));
  EXPECT_EQ(engine->tweens().Count(), 0u);
}

TEST_F(Tweens, ScaledTweensFreezeAtTimeScaleZeroAndUnscaledOnesGoOn) {
  GameObject& other = engine->CreateObject("other");
  TweenLocalPosition(t(), {1, 0, 0}, 1);
  TweenLocalPosition(other.transform(), {1, 0, 0}, 1).SetUnscaled();
  engine->time().timeScale = 0;
  // Longer than the one-second duration, so the unscaled tween has finished and its end value can
  // be compared exactly, whatever the default ease.
  RunSeconds(1.1);
  EXPECT_EQ(t().localPosition().x, 0);
  EXPECT_EQ(other.transform().localPosition().x, 1);
}

TEST_F(Tweens, LoopsForeverBackAndForth) {
  // A loop count of -1 means no end. One pass takes a second, so at 1.5 the value is halfway back
  // and at 2 it is at the start again.
  TweenLocalPosition(t(), {1, 0, 0}, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
  RunSeconds(1.5);
  EXPECT_NEAR(t().localPosition().x, 0.5f, 0.02f);
  RunSeconds(0.5);
  EXPECT_NEAR(t().localPosition().x, 0, 0.02f);
  RunSeconds(100);
  EXPECT_TRUE(IsTweening(object.Id()));
}

TEST_F(Tweens, RestartLoopsCountAndCallBackOnceAtTheEnd) {
  int completions = 0;
  // Three loops of 0.5 seconds end at 1.5, between the checks at 1.4 and 1.6. The callback must
  // not run at the end of each loop.
  TweenLocalScale(t(), {3, 3, 3}, 0.5f).SetLoops(3).OnComplete([&] { ++completions; });
  RunSeconds(1.4);
  EXPECT_EQ(completions, 0);
  RunSeconds(0.2);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(t().localScale(), (Vec3{3, 3, 3}));
}

TEST_F(Tweens, KillByTargetLeavesValuesAndKillAllStopsEverything) {
  GameObject& other = engine->CreateObject("other");
  TweenLocalPosition(t(), {1, 0, 0}, 1);
  // Lasts 5 seconds, far beyond the 1.5 this test runs, so it is still alive when everything is
  // killed. It belongs to the other object's id and must survive the first kill.
  TweenFloat(other.Id(), [] { return 0.0f; }, [](float) {}, 1, 5);
  RunSeconds(0.5);
  const Vec3 halfway = t().localPosition();
  EXPECT_EQ(KillTweens(t()), 1);
  RunSeconds(1);
  EXPECT_EQ(t().localPosition(), halfway);
  EXPECT_TRUE(IsTweening(other.Id()));
  EXPECT_EQ(KillAllTweens(), 1);
  EXPECT_EQ(engine->tweens().Count(), 0u);
}

TEST_F(Tweens, TweenStopsWhenItsTargetIsDestroyed) {
  TweenLocalPosition(t(), {1, 0, 0}, 1);
  engine->Destroy(object);
  RunFrames(2);
  // Only the engine's count is read here, since `object` refers to a destroyed object by now.
  EXPECT_EQ(engine->tweens().Count(), 0u);
}

TEST_F(Tweens, EulerTweenTurnsBeyondAFullCircle) {
  std::vector<float> angles;
  // A turn of 720 degrees ends in the starting orientation, so blending between orientations would
  // show no motion. The angles themselves have to be interpolated.
  TweenEulerAngles(t(), {0, 720, 0}, 1).SetEase(Ease::Linear);
  for (int i = 0; i < 12; ++i) {
    RunSeconds(1.0 / 12);
    angles.push_back(t().eulerAngles().y);
  }
  // Two full turns: the angle wraps past 360 twice.
  int wraps = 0;
  // Each sample is 60 degrees further on, so the readings climb from 60 to 300, fall to about 0
  // and repeat. Each fall adds one, and the last sample is itself the second fall.
  for (std::size_t i = 1; i < angles.size(); ++i) wraps += angles[i] < angles[i - 1];
  EXPECT_EQ(wraps, 2);
}

TEST_F(Tweens, RotateByTurnsAboutWorldOrOwnAxes) {
  t().SetEulerAngles({0, 0, 90});
  TweenRotateBy(t(), {0, 90, 0}, 0.5f, RotateSpace::World);
  RunSeconds(0.6);
  const Vec3 world = t().up();
  // Restores the same starting pose, with up pointing along -x, so that the two results differ
  // only by the axis used.
  t().SetEulerAngles({0, 0, 90});
  TweenRotateBy(t(), {0, 90, 0}, 0.5f, RotateSpace::Self);
  RunSeconds(0.6);
  const Vec3 self = t().up();
  // About world y the tipped-over up vector swings round; about its own y it stays.
  EXPECT_NEAR(glm::length(world - Vec3{0, 0, 1}), 0, 1e-3f);
  EXPECT_NEAR(glm::length(self - Vec3{-1, 0, 0}), 0, 1e-3f);
}

TEST_F(Tweens, SpeedBasedPathTakesLengthOverSpeed) {
  t().SetPosition({0, 0, 0});
  // The path runs from the current position through both points, 8 units in all. At 2 units per
  // second that takes 4 seconds, with x at 4 after 2 seconds.
  TweenPath(t(), {{4, 0, 0}, {8, 0, 0}}, 2, 10, true).SetEase(Ease::Linear);
  RunSeconds(2);
  EXPECT_NEAR(t().position().x, 4, 0.1f);
  RunSeconds(2.05);
  EXPECT_EQ(t().position(), (Vec3{8, 0, 0}));
}

TEST_F(Tweens, CatmullRomPathPassesThroughItsPoints) {
  CatmullRomPath path({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, 20);
  EXPECT_NEAR(glm::length(path.AtParameter(0.5f) - Vec3{1, 1, 0}), 0, 1e-5f);
  // Each chord is the square root of 2 long, and a curve through the points cannot be shorter than
  // its chords. The 0.01 leaves room for an approximated length.
  EXPECT_GT(path.Length(), 2 * std::sqrt(2.0f) - 0.01f);
  EXPECT_EQ(path.At(1), (Vec3{2, 0, 0}));
}

TEST_F(Tweens, SequenceRunsStepsInOrderWithCallbacks) {
  std::vector<std::string> events;
  // The steps end at 0.5, 0.75 and 1.25 seconds, the last two tweens running side by side. At 0.6
  // the callback has run but scaling has not begun; at 1.3 all is done.
  NewTweenSequence(object.Id())
      .Append(TweenLocalPosition(t(), {1, 0, 0}, 0.5f))
      .AppendCallback([&] { events.push_back("moved " + FormatFloat(t().localPosition().x)); })
      .AppendInterval(0.25)
      .Append(TweenLocalScale(t(), {2, 2, 2}, 0.5f))
      .Join(TweenLocalPosition(t(), {1, 5, 0}, 0.5f))
      .OnComplete([&] { events.push_back("done"); });
  RunSeconds(0.6);
  EXPECT_EQ(events, (std::vector<std::string>{"moved 1"}));
  EXPECT_EQ(t().localScale(), (Vec3{1, 1, 1}));
  RunSeconds(0.7);
  EXPECT_EQ(events, (std::vector<std::string>{"moved 1", "done"}));
  EXPECT_EQ(t().localScale(), (Vec3{2, 2, 2}));
  EXPECT_EQ(t().localPosition(), (Vec3{1, 5, 0}));
}

TEST_F(Tweens, AlphaTweenChangesOnlyTheAlpha) {
  Color colour{0.2f, 0.4f, 0.6f, 1};
  TweenAlpha(object.Id(), [&] { return colour; }, [&](const Color& c) { colour = c; }, 0, 0.5f);
  RunSeconds(0.25);
  // The tween has to read the colour afresh at each update and replace only the alpha. Writing
  // back a colour remembered from the start would undo this change.
  colour.r = 0.9f;  // someone else changes the colour meanwhile
  RunSeconds(0.3);
  EXPECT_EQ(colour, (Color{0.9f, 0.4f, 0.6f, 0}));
}

}  // namespace
}  // namespace qv::testing
