/*
 * Checks how the engine swaps scenes: when a requested load takes effect, what becomes of the old
 * objects, what a failed build leaves behind, and what lookups find while a build is under way.
 * The fixture registers builder functions by name, and the recorders they attach append to one
 * shared journal, so a test can compare the exact order of events. Results of LoadSceneNow are
 * checked straight after the call, while LoadScene needs a frame to run before the new scene is
 * active.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/scene/scene_registry.h"
#include "support/engine_fixture.h"

namespace qv::testing {
namespace {

using Journal = std::vector<std::string>;

class SceneLoad : public EngineTest {
 protected:
  SceneLoad() {
    auto scenes = std::make_shared<SceneRegistry>();
    // The builder captures the fixture so that its recorders can write to the journal. Steps are
    // not recorded because the journals are compared whole, and entries made in every frame would
    // break those comparisons.
    scenes->Add("One", [this](Engine& e) {
      e.CreateObject("one-a").AddComponent<Recorder>(&journal)->recordSteps = false;
      e.CreateObject("one-b").AddComponent<Recorder>(&journal)->recordSteps = false;
    });
    scenes->Add("Two", [this](Engine& e) {
      e.CreateObject("two").AddComponent<Recorder>(&journal)->recordSteps = false;
    });
    // Makes an object before it throws, so a refused load has something half-made to clear away.
    // The text of the exception is expected to reach lastSceneError.
    scenes->Add("Broken", [](Engine& e) {
      e.CreateObject("half-built");
      throw std::runtime_error("levels/broken.json: $.pieces[3].mesh: unknown mesh \"cube\"");
    });
    engine->SetSceneCatalog(scenes);
  }
  // The journal is a member of this class and dies before the members of the base class. Resetting
  // the engine here lets recorders write their last entries while the journal they point to still
  // exists.
  ~SceneLoad() override { engine.reset(); }
  // Hands over the entries and leaves the journal empty, so each comparison covers just what
  // happened since the last call.
  Journal Take() { return std::exchange(journal, {}); }
  Journal journal;
};

TEST_F(SceneLoad, LoadTakesEffectAtTheEndOfTheFrameAndCreatesBeforeStarts) {
  ASSERT_TRUE(engine->LoadSceneNow("One"));
  EXPECT_EQ(Take(), (Journal{"one-a.create", "one-a.enable", "one-b.create", "one-b.enable"}));
  GameObject& keeper = engine->CreateObject("keeper");
  keeper.AddComponent<Recorder>(&journal)->recordSteps = false;
  engine->DontDestroyOnLoad(keeper);
  RunFrames(1);
  // Drops the entries about the keeper, so that the comparison after the swap holds nothing but
  // the swap itself.
  Take();
  ASSERT_TRUE(engine->LoadScene("Two"));
  // The request alone changes nothing yet; the old scene stays active until the frame has run.
  EXPECT_EQ(engine->activeScene(), "One");
  RunFrames(1);
  EXPECT_EQ(engine->activeScene(), "Two");
  // Each old object is disabled and then destroyed, and the new scene's entries follow after all
  // of them. The keeper has no entry: a load neither disables nor recreates it.
  EXPECT_EQ(Take(), (Journal{"one-a.disable", "one-a.destroy", "one-b.disable", "one-b.destroy", "two.create",
                             "two.enable"}));
  EXPECT_NE(engine->Find("keeper"), nullptr);
  EXPECT_EQ(engine->Find("one-a"), nullptr);
}

TEST_F(SceneLoad, ReloadingBuildsTheSceneAfresh) {
  ASSERT_TRUE(engine->LoadSceneNow("Two"));
  // Finding "two" by name cannot tell the old object from its replacement. The handle can, since
  // it turns false once the object it was made for is gone.
  Handle<GameObject> before(engine->Find("two"));
  ASSERT_TRUE(engine->LoadScene("Two"));
  RunFrames(1);
  EXPECT_FALSE(before);
  EXPECT_NE(engine->Find("two"), nullptr);
}

TEST_F(SceneLoad, BrokenSceneIsRefusedWholeAndTheRunningSceneStays) {
  ASSERT_TRUE(engine->LoadSceneNow("Two"));
  Take();
  EXPECT_FALSE(engine->LoadSceneNow("Broken"));
  EXPECT_NE(engine->lastSceneError().find("$.pieces[3].mesh"), std::string::npos);
  EXPECT_EQ(engine->activeScene(), "Two");
  EXPECT_EQ(engine->Find("half-built"), nullptr);
  EXPECT_NE(engine->Find("two"), nullptr);
  // An empty journal shows that the running scene was not even disabled while the broken one was
  // being tried.
  EXPECT_TRUE(Take().empty());
}

TEST_F(SceneLoad, OfTwoDifferentLoadsAskedForInOneFrameTheFirstGoesAheadAndTheSecondIsRefusedInWords) {
  ASSERT_TRUE(engine->LoadSceneNow("One"));
  ASSERT_TRUE(engine->LoadScene("Two"));
  // Refused because a different scene is already pending. The request for "Two" is kept, and the
  // message names both scenes.
  EXPECT_FALSE(engine->LoadScene("One"));
  EXPECT_EQ(engine->lastSceneError(),
            "scene \"One\" not loaded: \"Two\" was asked for first and loads at the end of this frame");
  // Asking again for the scene already asked for is no conflict.
  EXPECT_TRUE(engine->LoadScene("Two"));
  EXPECT_EQ(engine->pendingScene(), "Two");
  RunFrames(1);
  EXPECT_EQ(engine->activeScene(), "Two");
  EXPECT_TRUE(engine->lastSceneError().empty());
  // The next frame is a new frame: its first request wins again.
  ASSERT_TRUE(engine->LoadScene("One"));
  RunFrames(1);
  EXPECT_EQ(engine->activeScene(), "One");
}

TEST_F(SceneLoad, LoadingNowSettlesALoadStillWaitingForTheEndOfTheFrame) {
  ASSERT_TRUE(engine->LoadSceneNow("One"));
  ASSERT_TRUE(engine->LoadScene("Two"));
  ASSERT_TRUE(engine->LoadSceneNow("One"));
  // The immediate load drops the pending request, although it loads another scene. Were "Two"
  // still waiting, the next frame would replace "One" and the last check would fail.
  EXPECT_TRUE(engine->pendingScene().empty());
  RunFrames(1);
  EXPECT_EQ(engine->activeScene(), "One");
}

// What a scene's builder finds while it builds.
struct Sighting {
  // The object's name and its parent's, as in "ball@court", or "none" when the lookup found
  // nothing. The parent tells apart balls that share a name.
  std::string byName;
  std::vector<std::string> byTag;
  std::vector<std::string> byType;
  std::vector<std::string> live;
};

std::vector<std::string> Names(const std::vector<GameObject*>& objects) {
  std::vector<std::string> names;
  for (const GameObject* object : objects) names.push_back(object->name());
  return names;
}

// Runs the four kinds of lookup and stores names instead of pointers, so the result can still be
// read after the scene is gone. A found "ball" must have a parent, which BuildWithBall sees to.
Sighting LookAround(Engine& e) {
  Sighting seen;
  const GameObject* found = e.Find("ball");
  seen.byName = found ? found->name() + "@" + found->transform().parent()->gameObject().name() : "none";
  seen.byTag = Names(e.FindAllWithTag("Player"));
  std::vector<GameObject*> owners;
  for (Recorder* r : e.FindObjectsOfType<Recorder>()) owners.push_back(&r->gameObject());
  seen.byType = Names(owners);
  seen.live = Names(e.LiveObjects());
  return seen;
}

// Each builds a "ball" under its own root; "Doomed" then refuses to be built.
void BuildWithBall(Engine& e, const std::string& root, Sighting& seen, Journal& journal) {
  GameObject& scene = e.CreateObject(root);
  GameObject& ball = e.CreateObject("ball", &scene.transform());
  ball.SetTag("Player");
  ball.AddComponent<Recorder>(&journal)->recordSteps = false;
  // Looks around last, when the ball has its tag and component and all four lookups can find it.
  // As the result goes out by reference, it survives a builder that throws afterwards.
  seen = LookAround(e);
}

TEST_F(SceneLoad, LookupsDuringABuildSeeOnlyTheSceneBeingBuiltAndThePersistentObjects) {
  auto scenes = std::make_shared<SceneRegistry>();
  Sighting seen;
  scenes->Add("Court", [&](Engine& e) { BuildWithBall(e, "court", seen, journal); });
  scenes->Add("Field", [&](Engine& e) { BuildWithBall(e, "field", seen, journal); });
  scenes->Add("Doomed", [&](Engine& e) {
    BuildWithBall(e, "doomed", seen, journal);
    throw std::runtime_error("refused");
  });
  engine->SetSceneCatalog(scenes);
  ASSERT_TRUE(engine->LoadSceneNow("Court"));
  // A persistent object whose child came later, in the scene that ran then.
  GameObject& keeper = engine->CreateObject("keeper");
  engine->DontDestroyOnLoad(keeper);
  RunFrames(1);
  // Added after its parent was marked persistent, so it can outlive the scene only if persistence
  // is worked out through the parent and not fixed at the moment of marking.
  GameObject& kept = engine->CreateObject("kept", &keeper.transform());
  kept.SetTag("Player");
  kept.AddComponent<Recorder>(&journal)->recordSteps = false;
  engine->CreateObject("spawned");  // made while the court ran; goes with it

  // Reloading the same scene is where a second of everything shows most.
  for (const char* scene : {"Court", "Field"}) {
    SCOPED_TRACE(scene);
    ASSERT_TRUE(engine->LoadScene(scene));
    RunFrames(1);
    const std::string root = scene == std::string("Court") ? "court" : "field";
    EXPECT_EQ(seen.byName, "ball@" + root);
    // On the first pass "Court" is rebuilt while a court is already running, yet one ball is seen,
    // not two. The persistent "kept" comes ahead of the objects being built.
    EXPECT_EQ(seen.byTag, (std::vector<std::string>{"kept", "ball"}));
    EXPECT_EQ(seen.byType, (std::vector<std::string>{"kept", "ball"}));
    EXPECT_EQ(seen.live, (std::vector<std::string>{"keeper", "kept", root, "ball"}));
  }

  // A build that fails saw only itself too, and the running scene is whole
  // and found again afterwards.
  EXPECT_FALSE(engine->LoadSceneNow("Doomed"));
  EXPECT_EQ(seen.byName, "ball@doomed");
  EXPECT_EQ(seen.live, (std::vector<std::string>{"keeper", "kept", "doomed", "ball"}));
  EXPECT_EQ(engine->activeScene(), "Field");
  // The live list is back to the field's objects, in their former order, with nothing left of
  // "doomed".
  EXPECT_EQ(Names(engine->LiveObjects()), (std::vector<std::string>{"keeper", "kept", "field", "ball"}));
  EXPECT_EQ(engine->Find("ball")->transform().parent()->gameObject().name(), "field");
}

TEST_F(SceneLoad, UnknownSceneIsRefused) {
  EXPECT_FALSE(engine->LoadScene("Nowhere"));
  EXPECT_NE(engine->lastSceneError().find("Nowhere"), std::string::npos);
  EXPECT_TRUE(engine->pendingScene().empty());
}

}  // namespace
}  // namespace qv::testing
