/*
 * Feeds scripted device events into an InputSystem and checks, frame by frame, what game code
 * reads back through the static Input and Screen accessors. Touch cases are data: a timeline lists
 * what to feed before each frame and which touches a behaviour must then see in its frame step,
 * and one parameterised test plays them all. The back key, focus, acceleration and screen tests
 * share the same fixture. Scripted events wait in a queue until the next frame, so a RunFrames
 * call stands between feeding an event and seeing its effect.
 */
#include "engine/input/input_system.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "support/engine_fixture.h"

namespace qv::testing {
namespace {

struct SeenTouch {
  int finger;
  Vec2 position;
  Vec2 delta;
  TouchPhase phase;
};

// One frame of a timeline: what is fed before it, and what the game sees in it.
struct FrameStep {
  // Null means nothing is fed before this frame; the test checks for that before calling.
  std::function<void(InputSystem&)> feed;
  // Compared by index, so the order of the touches counts; an empty list demands that no touch is
  // reported.
  std::vector<SeenTouch> seen;
};

struct TouchTimeline {
  // Becomes the suffix of the test's name, so it must be unique and hold only characters that
  // GoogleTest accepts there.
  std::string name;
  std::vector<FrameStep> frames;
};

// Reads the touches the way a behaviour does, in its frame step.
class TouchReader : public Behaviour {
  QV_COMPONENT("TouchReader")
 public:
  void FrameStep() override {
    // Without this the touches of earlier frames would pile up and the size check in the timeline
    // test would fail.
    seen.clear();
    // The touches are copied out during the step, so the test can inspect them after the frame has
    // ended.
    for (int i = 0; i < Input::touchCount(); ++i) seen.push_back(Input::GetTouch(i));
  }
  std::vector<Touch> seen;
};

class InputTest : public EngineTest {
 protected:
  // The engine belongs to the base fixture, which is constructed first, so it already exists when
  // this reference is bound.
  InputTest() : input(engine->AddSystem<InputSystem>(*engine)) {
    reader = engine->CreateObject("reader").AddComponent<TouchReader>();
  }
  InputSystem& input;
  TouchReader* reader;
};

class TouchTimelineTest : public InputTest, public ::testing::WithParamInterface<TouchTimeline> {};

TEST_P(TouchTimelineTest, FrameStepSeesTouchesAsTheTimelineSays) {
  const auto& frames = GetParam().frames;
  for (std::size_t f = 0; f < frames.size(); ++f) {
    if (frames[f].feed) frames[f].feed(input);
    RunFrames(1);
    const auto& expected = frames[f].seen;
    // This has to be an ASSERT: the loop below indexes the reader's list by the expected count and
    // would run past its end if fewer touches were seen.
    ASSERT_EQ(reader->seen.size(), expected.size()) << "frame " << f;
    for (std::size_t i = 0; i < expected.size(); ++i) {
      const Touch& touch = reader->seen[i];
      EXPECT_EQ(touch.fingerId, expected[i].finger) << "frame " << f;
      EXPECT_EQ(touch.position, expected[i].position) << "frame " << f;
      EXPECT_EQ(touch.deltaPosition, expected[i].delta) << "frame " << f;
      EXPECT_EQ(TouchPhaseName(touch.phase), TouchPhaseName(expected[i].phase)) << "frame " << f;
    }
  }
}

using P = TouchPhase;
// Expected delta of a touch that did not move in its frame.
const Vec2 zero{0, 0};

INSTANTIATE_TEST_SUITE_P(
    Timelines, TouchTimelineTest,
    ::testing::Values(TouchTimeline{"PressHoldMoveRelease",
                                    {{[](InputSystem& in) {
                                        in.scripted().TouchDown(0, {10, 10});
                                      },
                                      {{0, {10, 10}, zero, P::Began}}},
                                     {nullptr, {{0, {10, 10}, zero, P::Stationary}}},
                                     {[](InputSystem& in) {
                                        // The delta is the new position less the last one: (20,
                                        // 15) - (10, 10) = (10, 5).
                                        in.scripted().TouchMove(0, {20, 15});
                                      },
                                      {{0, {20, 15}, {10, 5}, P::Moved}}},
                                     {[](InputSystem& in) {
                                        // The finger lifts where it last was, so the delta is
                                        // zero. An ended touch is still listed for this one frame
                                        // and is gone in the next.
                                        in.scripted().TouchUp(0, {20, 15});
                                      },
                                      {{0, {20, 15}, zero, P::Ended}}},
                                     {nullptr, {}}}},
                      TouchTimeline{"PressAndReleaseInOneFrameAreSeenInTwo",
                                    {{[](InputSystem& in) {
                                        // A reader that polls once a frame would miss a press this
                                        // short, so the end is held back: Began now, Ended in the
                                        // next frame with nothing fed, and no touch in the third.
                                        in.scripted().TouchDown(3, {5, 6});
                                        in.scripted().TouchUp(3, {5, 6});
                                      },
                                      {{3, {5, 6}, zero, P::Began}}},
                                     {nullptr, {{3, {5, 6}, zero, P::Ended}}},
                                     {nullptr, {}}}},
                      TouchTimeline{"MovesOfOneFrameAddUp",
                                    {{[](InputSystem& in) {
                                        in.scripted().TouchDown(0, {0, 0});
                                      },
                                      {{0, {0, 0}, zero, P::Began}}},
                                     {[](InputSystem& in) {
                                        // Two moves make one Moved touch at the last position,
                                        // with their deltas summed: (4, 0) + (0, 9) = (4, 9).
                                        in.scripted().TouchMove(0, {4, 0});
                                        in.scripted().TouchMove(0, {4, 9});
                                      },
                                      {{0, {4, 9}, {4, 9}, P::Moved}}}}},
                      TouchTimeline{"TwoFingersInPressOrder",
                                    {{[](InputSystem& in) {
                                        // Finger 1 goes down first and is listed first, so the
                                        // order follows the presses and not the finger ids.
                                        in.scripted().TouchDown(1, {1, 1});
                                        in.scripted().TouchDown(0, {2, 2});
                                      },
                                      {{1, {1, 1}, zero, P::Began}, {0, {2, 2}, zero, P::Began}}},
                                     {[](InputSystem& in) {
                                        // The ended finger keeps its place for this frame; only in
                                        // the next does finger 0 move up to index 0.
                                        in.scripted().TouchUp(1, {1, 1});
                                      },
                                      {{1, {1, 1}, zero, P::Ended}, {0, {2, 2}, zero, P::Stationary}}},
                                     {nullptr, {{0, {2, 2}, zero, P::Stationary}}}}},
                      TouchTimeline{"MultiTouchOffSeesOnlyTheFirstFinger",
                                    {{[](InputSystem& in) {
                                        in.SetMultiTouchEnabled(false);
                                        in.scripted().TouchDown(0, {1, 1});
                                        in.scripted().TouchDown(1, {2, 2});
                                      },
                                      {{0, {1, 1}, zero, P::Began}}},
                                     {[](InputSystem& in) {
                                        // Finger 1 was ignored when it went down, so its move
                                        // yields no touch, even in the frame that ends finger 0.
                                        in.scripted().TouchMove(1, {3, 3});
                                        in.scripted().TouchUp(0, {1, 1});
                                      },
                                      {{0, {1, 1}, zero, P::Ended}}},
                                     // The second finger stays unseen for its whole press.
                                     {[](InputSystem& in) {
                                        in.scripted().TouchMove(1, {4, 4});
                                      },
                                      {}},
                                     {[](InputSystem& in) {
                                        // Only a fresh press makes finger 1 visible. The unseen
                                        // press ends and a new one begins in the same frame,
                                        // reported as Began at (7, 7) with no delta from (4, 4).
                                        in.scripted().TouchUp(1, {4, 4});
                                        in.scripted().TouchDown(1, {7, 7});
                                      },
                                      {{1, {7, 7}, zero, P::Began}}}}},
                      TouchTimeline{"SwitchingMultiTouchOffKeepsTheFirstFinger",
                                    {{[](InputSystem& in) {
                                        in.scripted().TouchDown(4, {1, 1});
                                        in.scripted().TouchDown(2, {2, 2});
                                      },
                                      {{4, {1, 1}, zero, P::Began}, {2, {2, 2}, zero, P::Began}}},
                                     {[](InputSystem& in) {
                                        // Finger 4 survives because it was pressed first, although
                                        // 2 is the lower id. Finger 2 drops out without an Ended
                                        // touch, and its move is not reported.
                                        in.SetMultiTouchEnabled(false);
                                        in.scripted().TouchMove(2, {5, 5});
                                      },
                                      {{4, {1, 1}, zero, P::Stationary}}}}}),
    [](const auto& info) { return info.param.name; });

struct BackFrame {
  std::function<void(ScriptedInput&)> feed;
  // Pressed and released are true only in the frame where they happen, while held is the state
  // left after it: a press and release in one frame gives true, true, false.
  bool pressed, released, held;
};

TEST_F(InputTest, BackKeyIsReportedOnTheFrameOfItsRelease) {
  // The rows run in order against one system: the release in the fifth row counts only because of
  // the press in the third.
  const std::vector<BackFrame> frames{
      {[](ScriptedInput& s) { s.Back(); }, true, true, false},
      {nullptr, false, false, false},
      {[](ScriptedInput& s) { s.PressBack(); }, true, false, true},
      {nullptr, false, false, true},
      {[](ScriptedInput& s) { s.ReleaseBack(); }, false, true, false},
      // A release without a press is no back action.
      {[](ScriptedInput& s) { s.ReleaseBack(); }, false, false, false},
  };
  for (std::size_t f = 0; f < frames.size(); ++f) {
    if (frames[f].feed) frames[f].feed(input.scripted());
    RunFrames(1);
    EXPECT_EQ(Input::backPressed(), frames[f].pressed) << "frame " << f;
    EXPECT_EQ(Input::backReleased(), frames[f].released) << "frame " << f;
    EXPECT_EQ(input.backHeld(), frames[f].held) << "frame " << f;
  }
}

TEST_F(InputTest, FocusChangesReachActiveBehavioursInTheInputPhase) {
  // The recorder keeps a pointer to this local, while the engine belongs to the fixture and
  // outlives the test body.
  std::vector<std::string> journal;
  GameObject& player = engine->CreateObject("player");
  auto* recorder = player.AddComponent<Recorder>(&journal);
  recorder->recordSteps = false;
  engine->CreateObject("asleep").SetActive(false);
  // Lets the new objects go through their first frame, so that whatever they record then is
  // cleared and the final comparison holds focus entries alone.
  RunFrames(1);
  journal.clear();

  input.scripted().Focus(false);
  EXPECT_TRUE(Input::hasFocus()) << "queued input waits for the next frame";
  RunFrames(1);
  EXPECT_FALSE(Input::hasFocus());
  input.scripted().Focus(true);
  RunFrames(1);
  EXPECT_TRUE(Input::hasFocus());
  EXPECT_EQ(journal, (std::vector<std::string>{"player.blur", "player.focus"}));
  engine->DestroyImmediate(player);  // before the journal goes
}

TEST_F(InputTest, AccelerationRestsFlatAndKeepsTheLastReading) {
  EXPECT_EQ(Input::acceleration(), Vec3(0, 0, -1));
  input.scripted().Tilt({0.25f, -0.5f, -0.8f});
  // Of two readings in one frame the later one wins; they are neither summed nor averaged.
  input.scripted().Tilt({0.5f, 0, -0.9f});
  RunFrames(1);
  EXPECT_EQ(Input::acceleration(), Vec3(0.5f, 0, -0.9f));
  // Frames without a new reading must not fall back to the resting value.
  RunFrames(3);
  EXPECT_EQ(Input::acceleration(), Vec3(0.5f, 0, -0.9f));
}

TEST_F(InputTest, ScreenIsFullHdUntilSetAndItsSafeAreaDefaultsToTheWholeScreen) {
  EXPECT_EQ(Screen::size(), Vec2(1920, 1080));
  // Read back without running a frame, unlike the scripted size change further down, which is
  // followed by one.
  Screen::SetSize(2340, 1080);
  EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 2340, 1080}));
  Screen::SetSafeArea({132, 0, 2076, 1080});
  EXPECT_EQ(Screen::safeArea(), (Rect{132, 0, 2076, 1080}));
  input.scripted().SetScreenSize(1280, 720);
  RunFrames(1);
  EXPECT_EQ(Screen::size(), Vec2(1280, 720));
}

// Uses no fixture, because InputTest would add the system. With an engine but no InputSystem, the
// static accessors must still answer with resting defaults.
TEST(InputWithoutSystem, ReadsAsADeviceAtRest) {
  Engine engine;
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(Input::acceleration(), InputSystem::restingAcceleration);
  EXPECT_FALSE(Input::backReleased());
  EXPECT_TRUE(Input::hasFocus());
  EXPECT_EQ(Screen::size(), Vec2(1920, 1080));
}

}  // namespace
}  // namespace qv::testing
