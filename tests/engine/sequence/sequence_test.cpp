/*
 * Checks coroutine sequences started on a component: the point at which each kind of wait resumes,
 * how one sequence awaits another, and what ends them. The scripted component writes its progress
 * to the fixture's journal or raises a counter, and the tests compare these after a known number
 * of frames. Starting a sequence runs it up to its first wait, so effects show before any frame
 * has run.
 */
#include <gtest/gtest.h>

#include "engine/sequence/sequence.h"
#include "support/engine_fixture.h"

namespace qv::testing {
namespace {

using Journal = std::vector<std::string>;

// A behaviour whose sequences write where they are into a journal.
struct Scripted : Behaviour {
  QV_COMPONENT("Scripted")
 public:
  Journal* journal = nullptr;
  int counter = 0;

  Sequence Waits() {
    journal->push_back("begin");
    co_await NextFrame();
    journal->push_back("frame " + std::to_string(Time::frameCount()));
    co_await WaitForSeconds(0.5);
    journal->push_back("seconds " + std::to_string(Time::frameCount()));
    co_await NextPhysicsStep();
    journal->push_back("physics");
    co_await EndOfFrame();
    journal->push_back("end of frame");
  }
  Sequence Inner() {
    journal->push_back("inner begin");
    co_await NextFrame();
    journal->push_back("inner end");
  }
  Sequence Outer() {
    journal->push_back("outer begin");
    // The inner sequence begins at once, inside this expression. When it finishes, the outer one
    // goes on in the same frame without a wait of its own.
    co_await Inner();
    journal->push_back("outer end");
  }
  Sequence Forever() {
    for (;;) {
      ++counter;  // reads `this`: under ASan a dangling frame would be caught
      co_await NextFrame();
    }
  }
};

class Sequences : public EngineTest {
 protected:
  Sequences() {
    object = &engine->CreateObject("o");
    scripted = object->AddComponent<Scripted>();
    scripted->journal = &journal;
  }
  // The component holds a pointer to the journal, which is destroyed before the base class
  // members. The engine therefore has to go first.
  ~Sequences() override { engine.reset(); }
  Journal journal;
  GameObject* object;
  Scripted* scripted;
};

TEST_F(Sequences, FirstPartRunsInsideStartAndEachWaitResumesOnTime) {
  scripted->StartSequence(scripted->Waits());
  EXPECT_EQ(journal, (Journal{"begin"}));
  RunFrames(1);
  EXPECT_EQ(journal.back(), "frame 1");
  // 0.5 s from frame 1 at 60 frames a second is reached on frame 31.
  RunFrames(29);
  EXPECT_EQ(journal.back(), "frame 1");
  RunFrames(1);
  EXPECT_EQ(journal.back(), "seconds 31");
  // A physics step covers 0.02 s, longer than one frame at 60 a second, so a single frame may
  // contain no step. Three frames leave room for one.
  RunFrames(3);
  EXPECT_EQ(journal, (Journal{"begin", "frame 1", "seconds 31", "physics", "end of frame"}));
}

TEST_F(Sequences, NestedSequenceResumesItsCaller) {
  scripted->StartSequence(scripted->Outer());
  EXPECT_EQ(journal, (Journal{"outer begin", "inner begin"}));
  RunFrames(1);
  EXPECT_EQ(journal, (Journal{"outer begin", "inner begin", "inner end", "outer end"}));
}

TEST_F(Sequences, ScaledWaitsFreezeAtTimeScaleZero) {
  engine->time().timeScale = 0;
  scripted->StartSequence(scripted->Waits());
  RunFrames(100);
  // Waiting for the next frame does not depend on scaled time and still resumes. The wait of 0.5 s
  // is what holds the sequence here.
  EXPECT_EQ(journal.back(), "frame 1");
  engine->time().timeScale = 1;
  RunSeconds(0.51);
  // Searching backwards from position 0 can match only at the start, so this tests for the prefix
  // and leaves the frame number open.
  EXPECT_EQ(journal.back().rfind("seconds", 0), 0u);
}

TEST_F(Sequences, StopAllEndsEveryOneOfTheComponentOnly) {
  GameObject& other = engine->CreateObject("other");
  auto* second = other.AddComponent<Scripted>();
  scripted->StartSequence(scripted->Forever());
  scripted->StartSequence(scripted->Forever());
  second->StartSequence(second->Forever());
  RunFrames(2);
  // Each loop counts once when started and once in each of the 2 frames, which makes 3, and two
  // loops run on this component.
  EXPECT_EQ(scripted->counter, 6);
  scripted->StopAllSequences();
  RunFrames(2);
  EXPECT_EQ(scripted->counter, 6);
  EXPECT_EQ(second->counter, 5);  // it went on: once at start, then each of 4 frames
}

TEST_F(Sequences, EndWithDeactivationAndDestructionButNotDisabling) {
  scripted->StartSequence(scripted->Forever());
  scripted->SetEnabled(false);
  RunFrames(1);
  // One count at the start and one from the frame that ran after disabling, so the sequence kept
  // going.
  EXPECT_EQ(scripted->counter, 2);
  object->SetActive(false);
  RunFrames(1);
  EXPECT_EQ(scripted->counter, 2);
  EXPECT_EQ(engine->sequences().Count(), 0u);
  object->SetActive(true);
  // The object is active again, so this refusal is due to the empty sequence and not to the
  // object's state.
  EXPECT_FALSE(scripted->StartSequence(Sequence()));
  scripted->StartSequence(scripted->Forever());
  engine->Destroy(*object);
  RunFrames(3);  // the frame would be resumed after destruction if it leaked
  EXPECT_EQ(engine->sequences().Count(), 0u);
}

TEST_F(Sequences, RefusedOnAnInactiveObject) {
  object->SetActive(false);
  EXPECT_FALSE(scripted->StartSequence(scripted->Forever()));
  // Calling Forever() merely creates the sequence. Its body would run inside StartSequence, which
  // refused it, so nothing was counted.
  EXPECT_EQ(scripted->counter, 0);
}

}  // namespace
}  // namespace qv::testing
