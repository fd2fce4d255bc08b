// A frame source in place of the host's frame lengths: several frames in one
// host frame with only the last drawn, and held frames that move nothing.

#include <gtest/gtest.h>

#include <deque>

#include "support/engine_fixture.h"

namespace qv::testing {
namespace {

struct Counts : Behaviour {
  QV_COMPONENT("Counts")
 public:
  int steps = 0;
  int frames = 0;
  void PhysicsStep() override { ++steps; }
  void FrameStep() override { ++frames; }
};

// Counts the phases of the engine's frame. Comparing inputs with renders shows how many frames ran
// without being drawn.
struct PhaseCounter : EngineSystem {
  int inputs = 0;
  int renders = 0;
  int ends = 0;
  void FrameInput() override { ++inputs; }
  void Render() override { ++renders; }
  void EndFrame() override { ++ends; }
};

// Gives the queued frames of each host frame, in order.
struct QueuedFrames : FrameSource {
  std::deque<std::vector<FrameSource::Next>> hostFrames;
  std::vector<FrameSource::Next> current;
  std::vector<double> hostDeltas;
  // Takes over the next queued batch. With none queued, the current list stays empty and the host
  // frame is held.
  void BeginHostFrame(double hostDelta) override {
    hostDeltas.push_back(hostDelta);
    current.clear();
    if (!hostFrames.empty()) {
      current = hostFrames.front();
      hostFrames.pop_front();
    }
  }
  // Returning no value tells the engine that this host frame has nothing more to run.
  std::optional<Next> NextFrame() override {
    if (current.empty()) return std::nullopt;
    Next next = current.front();
    current.erase(current.begin());
    return next;
  }
};

class FrameSourceTest : public EngineTest {
 protected:
  FrameSourceTest()
      : counts(*engine->CreateObject("counts").AddComponent<Counts>()), phases(engine->AddSystem<PhaseCounter>()) {
    engine->SetFrameSource(&source);
    RunFrames(1);  // the counter starts
    // Clears what the warm-up frame left behind, so the tests count from zero.
    source.hostDeltas.clear();
    counts.steps = counts.frames = 0;
    // Assigning through the reference overwrites the counter that the engine holds; it does not
    // make the reference point elsewhere.
    phases = PhaseCounter{};
  }
  // The source is a member of this class and is gone before the engine in the base class, so the
  // engine must let go of it first.
  ~FrameSourceTest() override { engine->SetFrameSource(nullptr); }

  Counts& counts;
  PhaseCounter& phases;
  QueuedFrames source;
};

TEST_F(FrameSourceTest, AHostFrameRunsEveryFrameTheSourceGivesAndDrawsOnlyTheLast) {
  // Each entry is a frame length and whether that frame is drawn. The lengths add up to 0.08 s,
  // which holds 4 physics steps of 0.02 s.
  source.hostFrames.push_back({{0.02, false}, {0.04, false}, {0.02, true}});
  const double before = engine->time().realtime;
  engine->Frame(1.0 / 60.0);
  EXPECT_EQ(source.hostDeltas, std::vector<double>{1.0 / 60.0});
  EXPECT_EQ(counts.frames, 3);
  EXPECT_EQ(counts.steps, 4);
  EXPECT_NEAR(engine->time().realtime - before, 0.08, 1e-12);
  // The delta is that of the last frame given, neither the total of 0.08 s nor the host's own 1/60
  // s.
  EXPECT_EQ(engine->time().realDelta, 0.02);
  EXPECT_EQ(phases.inputs, 3);
  EXPECT_EQ(phases.renders, 1);
  EXPECT_EQ(phases.ends, 3);
}

TEST_F(FrameSourceTest, WithNoFrameToRunTheHostFrameIsHeldAndNothingMoves) {
  // A copy, not a reference, so it keeps the values from before the frame.
  const TimeState before = engine->time();
  engine->Frame(1.0 / 60.0);
  EXPECT_EQ(counts.frames, 0);
  EXPECT_EQ(counts.steps, 0);
  EXPECT_EQ(engine->time().realtime, before.realtime);
  EXPECT_EQ(engine->time().time, before.time);
  EXPECT_EQ(engine->time().frameCount, before.frameCount);
  EXPECT_EQ(engine->time().physicsAccumulator, before.physicsAccumulator);
  // The interface still hears the input, and the picture is drawn.
  EXPECT_EQ(phases.inputs, 1);
  EXPECT_EQ(phases.renders, 1);
  EXPECT_EQ(phases.ends, 1);
}

TEST_F(FrameSourceTest, FramesThatAreNotDrawnAreFollowedByAHeldFrameThatDraws) {
  source.hostFrames.push_back({{0.02, false}, {0.02, false}});
  engine->Frame(1.0 / 60.0);
  EXPECT_EQ(counts.frames, 2);
  // Two queued frames and the held one each take input. The held one does the single drawing, as
  // neither queued frame asked for it.
  EXPECT_EQ(phases.inputs, 3);
  EXPECT_EQ(phases.renders, 1);
}

TEST_F(FrameSourceTest, TakingTheSourceAwayReturnsTheHostItsOwnFrames) {
  // These frames are queued to be ignored: had they run, realtime would have moved by 1 s and not
  // by the host's 0.25 s.
  source.hostFrames.push_back({{0.5, false}, {0.5, true}});
  engine->SetFrameSource(nullptr);
  const double before = engine->time().realtime;
  engine->Frame(0.25);
  EXPECT_TRUE(source.hostDeltas.empty());
  EXPECT_EQ(counts.frames, 1);
  EXPECT_NEAR(engine->time().realtime - before, 0.25, 1e-12);
}

}  // namespace
}  // namespace qv::testing
