#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace qv::testing {
namespace {

using Journal = std::vector<std::string>;

class Lifecycle : public EngineTest {
 protected:
  // The engine's teardown still records into the journal.
  ~Lifecycle() override { engine.reset(); }
  Journal journal;
  Recorder* Add(GameObject& object, std::string name = {}) {
    auto* r = object.AddComponent<Recorder>(&journal, std::move(name));
    r->recordSteps = false;
    return r;
  }
  Journal Take() { return std::exchange(journal, {}); }
};

TEST_F(Lifecycle, CallbacksRunInOrderOverALife) {
  GameObject& object = engine->CreateObject("a");
  Recorder* r = Add(object);
  r->recordSteps = true;
  EXPECT_EQ(Take(), (Journal{"a.create", "a.enable"}));
  RunFrames(1);
  // 1/60 s has not reached a 0.02 s physics step yet.
  EXPECT_EQ(Take(), (Journal{"a.start", "a.frame", "a.late"}));
  RunFrames(1);
  EXPECT_EQ(Take(), (Journal{"a.physics", "a.frame", "a.late"}));
  r->SetEnabled(false);
  EXPECT_EQ(Take(), (Journal{"a.disable"}));
  RunFrames(2);
  EXPECT_TRUE(Take().empty());
  r->SetEnabled(true);
  engine->Destroy(object);
  EXPECT_EQ(Take(), (Journal{"a.enable"}));
  RunFrames(1);
  EXPECT_EQ(Take(), (Journal{"a.physics", "a.frame", "a.late", "a.disable", "a.destroy"}));
}

TEST_F(Lifecycle, BatchRunsEveryCreateAndEnableBeforeAnyStart) {
  {
    BatchScope batch(*engine);
    Add(engine->CreateObject("a"));
    Add(engine->CreateObject("b"));
    EXPECT_TRUE(journal.empty());
  }
  EXPECT_EQ(Take(), (Journal{"a.create", "a.enable", "b.create", "b.enable"}));
  RunFrames(1);
  EXPECT_EQ(Take(), (Journal{"a.start", "b.start"}));
}

TEST_F(Lifecycle, InactiveObjectIsCreatedWhenFirstActivated) {
  GameObject& parent = engine->CreateObject("parent");
  parent.SetActive(false);
  GameObject& child = engine->CreateObject("child", &parent.transform());
  Add(child);
  RunFrames(3);
  EXPECT_TRUE(Take().empty());
  parent.SetActive(true);
  EXPECT_EQ(Take(), (Journal{"child.create", "child.enable"}));
  parent.SetActive(false);
  parent.SetActive(true);
  // Created once only; enable and disable follow the hierarchy.
  EXPECT_EQ(Take(), (Journal{"child.disable", "child.enable"}));
  RunFrames(1);
  EXPECT_EQ(Take(), (Journal{"child.start"}));
}

TEST_F(Lifecycle, DisabledBehaviourStartsOnlyOnceEnabled) {
  GameObject& object = engine->CreateObject("a");
  Recorder* r = nullptr;
  {
    BatchScope batch(*engine);
    r = Add(object);
    r->SetEnabled(false);
  }
  EXPECT_EQ(Take(), (Journal{"a.create"}));
  RunFrames(2);
  EXPECT_TRUE(Take().empty());
  r->SetEnabled(true);
  RunFrames(1);
  EXPECT_EQ(Take(), (Journal{"a.enable", "a.start"}));
}

TEST_F(Lifecycle, DestroyMidFrameWaitsForTheEndOfTheFrameButHidesAtOnce) {
  GameObject& a = engine->CreateObject("a");
  GameObject& killer = engine->CreateObject("killer");
  struct Killer : Behaviour {
    QV_COMPONENT("Killer")
   public:
    Handle<GameObject> victim;
    bool foundAfter = true;
    void FrameStep() override {
      if (!victim) return;
      Engine::Current().Destroy(*victim);
      foundAfter = Engine::Current().Find("a") != nullptr;
    }
  };
  auto* k = killer.AddComponent<Killer>();
  k->victim = &a;
  Recorder* r = Add(a);
  r->recordSteps = true;
  RunFrames(1);
  EXPECT_FALSE(k->foundAfter);
  EXPECT_FALSE(k->victim);
  // The victim's own step in the same frame still ran, then it went.
  EXPECT_EQ(Take(), (Journal{"a.create", "a.enable", "a.start", "a.frame", "a.late", "a.disable", "a.destroy"}));
}

TEST_F(Lifecycle, DelayedDestroyFollowsScaledTime) {
  GameObject& a = engine->CreateObject("a");
  Handle<GameObject> handle(&a);
  engine->Destroy(a, 0.5f);
  RunSeconds(0.45);
  EXPECT_TRUE(handle);
  engine->time().timeScale = 0;
  RunSeconds(1);
  EXPECT_TRUE(handle);
  engine->time().timeScale = 1;
  RunSeconds(0.1);
  EXPECT_FALSE(handle);
}

struct Singleton : Behaviour {
  QV_COMPONENT("Singleton")
 public:
  static inline Handle<Singleton> instance;
  static inline int creates = 0;
  void OnCreate() override {
    ++creates;
    if (instance) {
      Engine::Current().DestroyImmediate(gameObject());
      return;
    }
    instance = this;
  }
};

TEST_F(Lifecycle, DuplicateSingletonDestroysItsOwnObjectOnCreation) {
  Singleton::instance.Reset();
  Singleton::creates = 0;
  GameObject& first = engine->CreateObject("first");
  first.AddComponent<Singleton>();
  GameObject& second = engine->CreateObject("second");
  Handle<GameObject> secondHandle(&second);
  second.AddComponent<Singleton>();
  EXPECT_EQ(Singleton::creates, 2);
  EXPECT_FALSE(secondHandle);
  EXPECT_EQ(Singleton::instance->gameObject().name(), "first");
  EXPECT_EQ(engine->Find("second"), nullptr);
  RunFrames(2);
}

TEST_F(Lifecycle, HandlesReadEmptyAfterDestructionAndSlotsAreNotConfused) {
  GameObject& a = engine->CreateObject("a");
  Recorder* r = Add(a);
  Handle<GameObject> objectHandle(&a);
  Handle<Recorder> componentHandle(r);
  engine->DestroyImmediate(a);
  EXPECT_FALSE(objectHandle);
  EXPECT_FALSE(componentHandle);
  // A new object may reuse the slot; the old handle must not see it.
  GameObject& b = engine->CreateObject("b");
  Add(b);
  EXPECT_FALSE(objectHandle);
  EXPECT_EQ(objectHandle.Get(), nullptr);
}

TEST_F(Lifecycle, LookupsSeeOnlyActiveLiveObjects) {
  GameObject& a = engine->CreateObject("shared");
  a.SetTag("Player");
  GameObject& hidden = engine->CreateObject("hidden");
  hidden.SetActive(false);
  hidden.SetTag("Player");
  Add(a);
  Add(hidden);
  EXPECT_EQ(engine->Find("shared"), &a);
  EXPECT_EQ(engine->Find("hidden"), nullptr);
  EXPECT_EQ(engine->FindAllWithTag("Player").size(), 1u);
  EXPECT_EQ(engine->FindObjectsOfType<Recorder>().size(), 1u);
  engine->Destroy(a);
  EXPECT_EQ(engine->FindWithTag("Player"), nullptr);
}

TEST_F(Lifecycle, FocusReachesDisabledBehavioursOfActiveObjects) {
  GameObject& a = engine->CreateObject("a");
  GameObject& off = engine->CreateObject("off");
  Add(a)->SetEnabled(false);
  Add(off);
  off.SetActive(false);
  Take();
  engine->BroadcastFocus(false);
  EXPECT_EQ(Take(), (Journal{"a.blur"}));
}

TEST_F(Lifecycle, ReparentingUnderInactiveParentDisables) {
  GameObject& off = engine->CreateObject("off");
  off.SetActive(false);
  GameObject& a = engine->CreateObject("a");
  Add(a);
  Take();
  a.transform().SetParent(&off.transform());
  EXPECT_EQ(Take(), (Journal{"a.disable"}));
  EXPECT_FALSE(a.activeInHierarchy());
}

// Behaviours that each take part in some of the steps, among many that take
// part in none: every frame the steps reach exactly the ones that take part,
// in the order they were added, while others come and go, some in the middle
// of a step.
struct Noting : Behaviour {
  Journal* journal = nullptr;
  void Note(const char* what) { journal->push_back(gameObject().name() + "." + what); }
};
struct PhysicsOnly : Noting {
  QV_COMPONENT("PhysicsOnly")
 public:
  void PhysicsStep() override { Note("physics"); }
};
struct LateOnly : Noting {
  QV_COMPONENT("LateOnly")
 public:
  void LateFrameStep() override { Note("late"); }
};
struct FrameAndLate : Noting {
  QV_COMPONENT("FrameAndLate")
 public:
  void FrameStep() override { Note("frame"); }
  void LateFrameStep() override { Note("late"); }
};
// Removes an object at once or adds one from inside its frame step.
struct Meddler : Noting {
  QV_COMPONENT("Meddler")
 public:
  void FrameStep() override {
    Note("frame");
    if (victim) Engine::Current().DestroyImmediate(*std::exchange(victim, {}));
    if (spawn) {
      GameObject& born = Engine::Current().CreateObject("born");
      born.AddComponent<FrameAndLate>()->journal = journal;
      spawn = false;
    }
  }
  Handle<GameObject> victim;
  bool spawn = false;
};
struct Idle : Behaviour {
  QV_COMPONENT("Idle")
};

// The behaviour between two idle ones on an object of its own.
template <class T>
T* AddAmongIdle(Engine& engine, Journal& journal, const char* name) {
  GameObject& object = engine.CreateObject(name);
  object.AddComponent<Idle>();
  T* added = object.AddComponent<T>();
  added->journal = &journal;
  object.AddComponent<Idle>();
  return added;
}

TEST_F(Lifecycle, StepsReachTheirBehavioursInOrderWhileOthersComeAndGoMidStep) {
  AddAmongIdle<PhysicsOnly>(*engine, journal, "p");
  Meddler* meddler = AddAmongIdle<Meddler>(*engine, journal, "m");
  AddAmongIdle<FrameAndLate>(*engine, journal, "doomed");
  AddAmongIdle<LateOnly>(*engine, journal, "l");
  // Frames of one physics step each.
  constexpr double step = TimeState::fixedDeltaTime;
  RunFrames(2, step);
  EXPECT_EQ(Take(), (Journal{"p.physics", "m.frame", "doomed.frame", "doomed.late", "l.late", "p.physics",
                             "m.frame", "doomed.frame", "doomed.late", "l.late"}));
  // Removed by a step before its own: it takes no further part.
  meddler->victim = engine->Find("doomed");
  RunFrames(1, step);
  EXPECT_EQ(Take(), (Journal{"p.physics", "m.frame", "l.late"}));
  // Added during a step: it waits for its start in the next frame, then
  // takes its turn after those added before it.
  meddler->spawn = true;
  RunFrames(1, step);
  EXPECT_EQ(Take(), (Journal{"p.physics", "m.frame", "l.late"}));
  RunFrames(1, step);
  EXPECT_EQ(Take(), (Journal{"p.physics", "m.frame", "born.frame", "l.late", "born.late"}));
  // One that stops taking part for a while.
  meddler->SetEnabled(false);
  RunFrames(1, step);
  EXPECT_EQ(Take(), (Journal{"p.physics", "born.frame", "l.late", "born.late"}));
  meddler->SetEnabled(true);
  RunFrames(1, step);
  EXPECT_EQ(Take(), (Journal{"p.physics", "m.frame", "born.frame", "l.late", "born.late"}));
}

// Lookups by type tell behaviours from the other components without asking
// each one its type: they still find both kinds, through a base class too,
// from the object and from a component, and nothing where there is none.
struct Plain : Component {
  QV_COMPONENT("Plain")
};
struct Walker : Behaviour {
  QV_COMPONENT("Walker")
};
struct Runner : Walker {
  QV_COMPONENT("Runner")
};

TEST_F(Lifecycle, LookupsByTypeFindBehavioursAndOtherComponentsAndNothingWhereThereIsNone) {
  GameObject& a = engine->CreateObject("a");
  Plain* plain = a.AddComponent<Plain>();
  Runner* runner = a.AddComponent<Runner>();
  GameObject& b = engine->CreateObject("b", &a.transform());
  Walker* walker = b.AddComponent<Walker>();
  EXPECT_EQ(a.GetComponent<Plain>(), plain);
  EXPECT_EQ(a.GetComponent<Walker>(), runner);
  EXPECT_EQ(a.GetComponent<Behaviour>(), runner);
  EXPECT_EQ(plain->GetComponent<Runner>(), runner);
  EXPECT_EQ(runner->GetComponent<Plain>(), plain);
  EXPECT_EQ(b.GetComponent<Runner>(), nullptr);
  EXPECT_EQ(walker->GetComponent<Runner>(), nullptr);
  EXPECT_EQ(walker->GetComponent<Plain>(), nullptr);
  EXPECT_EQ(b.GetComponentInParent<Runner>(), runner);
  EXPECT_EQ(a.GetComponentsInChildren<Walker>(), (std::vector<Walker*>{runner, walker}));
  EXPECT_EQ(engine->FindObjectsOfType<Walker>(), (std::vector<Walker*>{runner, walker}));
  EXPECT_TRUE(engine->FindObjectsOfType<Plain>() == std::vector<Plain*>{plain});
}

}  // namespace
}  // namespace qv::testing
