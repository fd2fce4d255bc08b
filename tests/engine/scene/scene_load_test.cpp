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
    scenes->Add("One", [this](Engine& e) {
      e.CreateObject("one-a").AddComponent<Recorder>(&journal)->recordSteps = false;
      e.CreateObject("one-b").AddComponent<Recorder>(&journal)->recordSteps = false;
    });
    scenes->Add("Two", [this](Engine& e) {
      e.CreateObject("two").AddComponent<Recorder>(&journal)->recordSteps = false;
    });
    scenes->Add("Broken", [](Engine& e) {
      e.CreateObject("half-built");
      throw std::runtime_error("levels/broken.json: $.pieces[3].mesh: unknown mesh \"cube\"");
    });
    engine->SetSceneCatalog(scenes);
  }
  ~SceneLoad() override { engine.reset(); }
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
  Take();
  ASSERT_TRUE(engine->LoadScene("Two"));
  EXPECT_EQ(engine->activeScene(), "One");
  RunFrames(1);
  EXPECT_EQ(engine->activeScene(), "Two");
  EXPECT_EQ(Take(), (Journal{"one-a.disable", "one-a.destroy", "one-b.disable", "one-b.destroy", "two.create",
                             "two.enable"}));
  EXPECT_NE(engine->Find("keeper"), nullptr);
  EXPECT_EQ(engine->Find("one-a"), nullptr);
}

TEST_F(SceneLoad, ReloadingBuildsTheSceneAfresh) {
  ASSERT_TRUE(engine->LoadSceneNow("Two"));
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
  EXPECT_TRUE(Take().empty());
}

TEST_F(SceneLoad, OfTwoDifferentLoadsAskedForInOneFrameTheFirstGoesAheadAndTheSecondIsRefusedInWords) {
  ASSERT_TRUE(engine->LoadSceneNow("One"));
  ASSERT_TRUE(engine->LoadScene("Two"));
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
  EXPECT_TRUE(engine->pendingScene().empty());
  RunFrames(1);
  EXPECT_EQ(engine->activeScene(), "One");
}

TEST_F(SceneLoad, UnknownSceneIsRefused) {
  EXPECT_FALSE(engine->LoadScene("Nowhere"));
  EXPECT_NE(engine->lastSceneError().find("Nowhere"), std::string::npos);
  EXPECT_TRUE(engine->pendingScene().empty());
}

}  // namespace
}  // namespace qv::testing
