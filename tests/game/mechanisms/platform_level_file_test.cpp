/*
 * Feeds JSON level texts to a running engine through the game's component registry and prefab
 * library, and checks what comes of them. The fixture registers a scene whose builder parses the
 * member text at load time, so Load fills the text first and then asks for the scene. Faulty
 * levels have to fail with an error that gives the file, the JSON path and the reason, and leave
 * no object behind. Good levels are run on the clock to see their mechanisms move. The last test
 * replaces the fixture's scene catalog with one that reads a course from the levels folder.
 */
#include <gtest/gtest.h>

#include "engine/scene/component_registry.h"
#include "engine/scene/scene_registry.h"
#include "game/mechanisms/fly_platform.h"
#include "game/mechanisms/multistage_fly_platform.h"
#include "game/scenes/engine_components.h"
#include "game/scenes/game_components.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/level_file.h"
#include "game/scenes/prefab_library.h"
#include "platform_fixture.h"

namespace qv::testing {
namespace {

// A level text built with the game's own components and prefabs.
class MechanismLevelTest : public MechanismTest {
 protected:
  MechanismLevelTest() {
    RegisterEngineComponents(components);
    RegisterGameComponents(components);
    prefabs = PrefabLibrary::LoadFolder(LevelsFolder() / "prefabs");
    auto scenes = std::make_shared<SceneRegistry>();
    // The lambda keeps this and reads text when the scene is loaded, not now, so a single
    // registration serves every later Load call. The file name passed with the text turns up at
    // the head of the error messages that the refusal test looks for.
    scenes->Add("Course", [this](Engine& e) {
      BuildCourse(e, ParseLevel(text, "levels/test.json"), components, prefabs);
    });
    engine->SetSceneCatalog(scenes);
  }
  // The argument has to be a complete JSON array, because it is spliced in just before the closing
  // brace of the level. After a false return the reason is in engine->lastSceneError().
  bool Load(const std::string& objects) {
    text = R"({"values": {"dropHeight": -5, "ballStart": [0, 1, 0]}, "objects": )" + objects + "}";
    return engine->LoadSceneNow("Course");
  }
  ComponentRegistry components;
  PrefabLibrary prefabs;
  std::string text;
};

TEST_F(MechanismLevelTest, MechanismsWithMissingMarkersOrShortListsAreRefusedNamingObjectAndField) {
  struct Case {
    const char* objects;
    // JSON path of the offending field. The index counts the objects of the case's own list, so a
    // marker placed first moves the faulty object to $.objects[1].
    const char* where;
    const char* why;
  };
  // Each case breaks one rule: a reference that is not set, a stage list that is too short, a
  // timing list whose length differs from the stage count, a missing HingeJoint, or a component
  // type the target does not carry. A list left out counts as empty, hence "has 0 entries for 2
  // stages".
  const Case cases[] = {
      {R"([{"name": "lift", "prefab": "FlyPlatform"}])", "$.objects[0].components.FlyPlatform.platformB",
       "object \"lift\": platformB is not set"},
      {R"([{"name": "b", "position": [5, 0, 0]},
           {"name": "lift28", "prefab": "FlyPlatformLvl28", "components": {"FlyPlatformLvl28": {"platformB": "b"}}}])",
       "$.objects[1].components.FlyPlatformLvl28.platformC", "object \"lift28\": platformC is not set"},
      {R"([{"name": "shuttle", "prefab": "MultistageFlyPlatform",
            "components": {"MultistageFlyPlatform": {"platforms": ["shuttle"], "timerFront": [0],
                                                     "timerBack": [0], "pauseTimer": [0]}}}])",
       "$.objects[0].components.MultistageFlyPlatform.platforms", "lists 1 stage(s)"},
      {R"([{"name": "s1", "position": [3, 0, 0]}, {"name": "s2", "position": [6, 0, 0]},
           {"name": "shuttle", "prefab": "MultistageFlyPlatform",
            "components": {"MultistageFlyPlatform": {"platforms": ["shuttle", "s1", "s2"], "timerFront": [0, 2, 2],
                                                     "timerBack": [2, 2], "pauseTimer": [1, 1, 1]}}}])",
       "$.objects[2].components.MultistageFlyPlatform.timerBack", "has 2 entries for 3 stages"},
      {R"([{"name": "s1", "position": [3, 0, 0]},
           {"name": "shuttle", "prefab": "MultistageFlyPlatform",
            "components": {"MultistageFlyPlatform": {"platforms": ["shuttle", "s1"], "timerFront": [0, 2],
                                                     "timerBack": [2, 2]}}}])",
       "$.objects[1].components.MultistageFlyPlatform.pauseTimer", "has 0 entries for 2 stages"},
      {R"([{"name": "gate", "components": {"Turnstile": {}}}])", "$.objects[0].components.Turnstile.hinge",
       "has no HingeJoint"},
      {R"([{"name": "later", "prefab": "ScriptEnableTimer"}])",
       "$.objects[0].components.ScriptEnableTimer.script", "object \"later\": script is not set"},
      {R"([{"name": "door"}, {"name": "later", "prefab": "ScriptEnableTimer",
            "components": {"ScriptEnableTimer": {"script": "door", "scriptType": "FlyPlatform"}}}])",
       "$.objects[1].components.ScriptEnableTimer.scriptType",
       "\"FlyPlatform\" is not a component of \"door\""},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(Load(c.objects)) << c.objects;
    const std::string& error = engine->lastSceneError();
    // The colon after the path is part of the search, so an error about a deeper or longer path
    // does not pass for this one.
    EXPECT_NE(error.find(std::string("levels/test.json: ") + c.where + ":"), std::string::npos) << error;
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
    // Matters most where valid objects come before the faulty one, such as "b" ahead of "lift28":
    // they must not survive the refusal either.
    EXPECT_TRUE(engine->LiveObjects().empty()) << "nothing of a refused level is built: " << c.objects;
  }
}

TEST_F(MechanismLevelTest, AComponentStartedSwitchedOffIsSwitchedOnByItsTimer) {
  ASSERT_TRUE(Load(R"([
    {"name": "liftEnd", "position": [0, 0, 6]},
    {"name": "lift", "prefab": "FlyPlatform",
     "components": {"FlyPlatform": {"enabled": false, "platformB": "liftEnd", "timer": 2, "pauseTimer": 1}}},
    {"name": "liftTimer", "prefab": "ScriptEnableTimer",
     "components": {"ScriptEnableTimer": {"script": "lift", "scriptType": "FlyPlatform", "timer": 3}}}
  ])"))
      << engine->lastSceneError();
  auto* lift = engine->Find("lift")->GetComponent<FlyPlatform>();
  EXPECT_FALSE(lift->enabled());
  // The switch at 3 s and the rest of 1 s put the departure at 4 s, so at 3.9 s the lift is
  // already enabled but has not moved. The trip of 2 s then ends at 6 s, just before the next
  // check.
  RunUntil(3.9);
  EXPECT_EQ(lift->transform().position().z, 0) << "held at A until switched on";
  EXPECT_TRUE(lift->enabled());
  RunUntil(6.1);
  EXPECT_NEAR(lift->transform().position().z, 6, 0.05f) << "rest 1 s, trip 2 s after the switch at 3 s";
}

TEST_F(MechanismLevelTest, TheTryOutCourseLoadsAndItsMechanismsRun) {
  // The course alone: the level frame around it is another matter.
  auto scenes = std::make_shared<SceneRegistry>();
  scenes->Add("TryOut", [this](Engine& e) {
    BuildCourse(e, LoadLevelFile(LevelsFolder() / "tests" / "platforms.json"), components, prefabs);
  });
  // Takes the place of the catalog set by the fixture's constructor, so "Course" plays no part in
  // this test.
  engine->SetSceneCatalog(scenes);
  ASSERT_TRUE(engine->LoadSceneNow("TryOut")) << engine->lastSceneError();
  GameObject* crate = engine->Find("crate");
  ASSERT_NE(crate, nullptr);
  RunUntil(5.5);
  EXPECT_NEAR(engine->Find("lift")->transform().position().z, 16, 0.01f) << "the lift is at its far end";
  EXPECT_NEAR(crate->transform().position().z, 16.4f, 0.2f) << "with the crate on it";
  RunUntil(12);
  // The lift waits at z = 52.4 until its switch, so any other value 2 s later shows that it has
  // set off.
  EXPECT_NE(engine->Find("lateLift")->transform().position().z, 52.4f)
      << "the late lift was switched on at 10 s";
  auto* shuttle = engine->Find("shuttle")->GetComponent<MultistageFlyPlatform>();
  EXPECT_EQ(shuttle->positions.size(), 3u);
}

}  // namespace
}  // namespace qv::testing
