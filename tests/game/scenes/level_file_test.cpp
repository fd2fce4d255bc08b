/*
 * Loads small levels written as JSON text through a scene registered in the engine, then checks
 * either the objects built from them or the error recorded. The scene's callback parses whatever
 * Load last put into text, so a test adds its extra prefabs first and loads afterwards. Mover
 * offers fields of several kinds for the JSON to fill and notes its speed at creation, which makes
 * the order of filling and creating visible. Syntax errors and missing values are checked by
 * calling ParseLevel directly, without a scene.
 */
#include <gtest/gtest.h>

#include "engine/scene/component_registry.h"
#include "engine/scene/scene_registry.h"
#include "engine/tween/easing.h"
#include "game/scenes/prefab_library.h"
#include "game/scenes/level_error.h"
#include "game/scenes/level_file.h"
#include "support/engine_fixture.h"

namespace qv::testing {
namespace {

struct Mover : Behaviour {
  QV_COMPONENT("Mover")
 public:
  float speed = 1;
  int stages = 0;
  bool loop = false;
  std::string label;
  Color tint;
  Ease ease = Ease::Linear;
  std::vector<Vec3> points;
  Handle<GameObject> target;
  std::vector<Handle<Mover>> partners;
  // Starts at -1, a speed no level here gives, so reading 3.5 later proves both that OnCreate ran
  // and that speed was already filled in by then.
  float speedSeenOnCreate = -1;
  void OnCreate() override { speedSeenOnCreate = speed; }
  void DeclareFields(FieldList& f) override {
    f.Add("speed", speed);
    f.Add("stages", stages);
    f.Add("loop", loop);
    f.Add("label", label);
    f.Add("tint", tint);
    // Static, so the list is built once and outlives the call. A name outside it, such as Wobble,
    // is refused when a level is loaded.
    static const std::vector<std::string_view> eases = {"Linear", "InSine"};
    f.AddEnum("ease", ease, eases);
    f.Add("points", points);
    f.Add("target", target);
    f.Add("partners", partners);
  }
};

class LevelFile : public EngineTest {
 protected:
  LevelFile() {
    components.Register<Mover>();
    prefabs.Add("Pad", nlohmann::json::parse(R"({
      "tag": "Platform",
      "components": {"Mover": {"speed": 2, "stages": 3}},
      "children": [{"name": "arrow", "position": [0, 0.1, 0]}]
    })"));
    auto scenes = std::make_shared<SceneRegistry>();
    // The callback reads text when the scene loads, not when it is registered, so one registration
    // serves every Load. ParseLevel's result is an argument of BuildCourse, so a level that fails
    // to parse never reaches the building step.
    scenes->Add("Level", [this](Engine& e) { BuildCourse(e, ParseLevel(text, "levels/test.json"), components, prefabs); });
    engine->SetSceneCatalog(scenes);
  }
  // Stores the text before loading because the scene callback reads it from there. On false the
  // reason is in engine->lastSceneError().
  bool Load(const std::string& levelText) {
    text = levelText;
    return engine->LoadSceneNow("Level");
  }
  template <class T>
  T* Get(const char* name) {
    GameObject* o = engine->Find(name);
    return o ? o->GetComponent<T>() : nullptr;
  }
  ComponentRegistry components;
  PrefabLibrary prefabs;
  std::string text;
};

// The road refers to the pad, which is listed after it, and to itself, so references must resolve
// whatever the order of the objects. The pad combines a template, its own component values and an
// override for a child.
const char* const goodLevel = R"({
  "values": {"dropHeight": -5, "ballStart": [0, 1, 0], "startRotation": 90},
  "objects": [
    {"name": "road", "position": [0, 0, 5], "rotation": [0, 90, 0], "scale": [2, 1, 10], "layer": "Ignore Bounce",
     "components": {"Mover": {"speed": 3.5, "label": "first", "tint": "#ff8000", "ease": "InSine",
                              "points": [[0, 0, 0], [0, 0, 4]], "target": "pad", "partners": ["pad", "road"]}},
     "children": [{"name": "rail", "position": [1, 0, 0], "active": false}]},
    {"name": "pad", "prefab": "Pad", "position": [3, 0, 0], "components": {"Mover": {"speed": 9}},
     "overrides": {"arrow": {"position": [0, 0.5, 0]}}}
  ]
})";

TEST_F(LevelFile, BuildsObjectsWithFieldsSetBeforeCreation) {
  ASSERT_TRUE(Load(goodLevel)) << engine->lastSceneError();
  Mover* road = Get<Mover>("road");
  ASSERT_NE(road, nullptr);
  EXPECT_EQ(road->speedSeenOnCreate, 3.5f);
  EXPECT_EQ(road->label, "first");
  // In #ff8000 the green byte is hex 80, which is 128 of 255, about 0.502.
  EXPECT_NEAR(road->tint.g, 128 / 255.0f, 1e-6f);
  EXPECT_EQ(road->ease, Ease::InSine);
  EXPECT_EQ(road->points.size(), 2u);
  EXPECT_EQ(road->target->name(), "pad");
  ASSERT_EQ(road->partners.size(), 2u);
  // The handles keep the order of the list in the level, so index 1 is the road's reference to
  // itself.
  EXPECT_EQ(road->partners[1]->gameObject().name(), "road");
  EXPECT_EQ(road->gameObject().layer(), Layers::IgnoreBounce);
  // A turn of 90 degrees about y brings the forward axis onto +x; the tolerance absorbs rounding
  // in the rotation.
  EXPECT_NEAR(road->transform().forward().x, 1, 1e-5f);
  GameObject* rail = road->transform().FindChild("rail") ? &road->transform().FindChild("rail")->gameObject() : nullptr;
  ASSERT_NE(rail, nullptr);
  EXPECT_FALSE(rail->activeSelf());
}

TEST_F(LevelFile, PrefabInstancesTakeOverridesOverTheTemplate) {
  ASSERT_TRUE(Load(goodLevel)) << engine->lastSceneError();
  Mover* pad = Get<Mover>("pad");
  ASSERT_NE(pad, nullptr);
  EXPECT_EQ(pad->speed, 9);
  // Values merge field by field: the level gives only speed, and replacing the template's whole
  // Mover would leave stages at its initial 0.
  EXPECT_EQ(pad->stages, 3);
  EXPECT_EQ(pad->gameObject().tag(), "Platform");
  EXPECT_EQ(pad->transform().FindChild("arrow")->localPosition(), (Vec3{0, 0.5f, 0}));
}

TEST_F(LevelFile, PrefabPartsAreNamedFromInsideWhateverTheInstanceIsCalled) {
  // Both instances below contain a child called tip, so the template's target has to be looked up
  // inside its own instance. An object outside reaches the same child by a path that starts with
  // the instance's name.
  prefabs.Add("Pointer", nlohmann::json::parse(R"({
    "components": {"Mover": {"target": "tip"}},
    "children": [{"name": "tip", "position": [0, 1, 0]}]
  })"));
  ASSERT_TRUE(Load(R"({"values": {"dropHeight": -5, "ballStart": [0, 1, 0]}, "objects": [
    {"name": "first", "prefab": "Pointer"}, {"name": "second", "prefab": "Pointer", "position": [5, 0, 0]},
    {"name": "outside", "components": {"Mover": {"target": "second/tip"}}}]})"))
      << engine->lastSceneError();
  // Compares addresses, since both tips have the same name and a check by name would accept the
  // wrong one.
  EXPECT_EQ(&Get<Mover>("first")->target->transform(), Get<Mover>("first")->transform().FindChild("tip"));
  EXPECT_EQ(&Get<Mover>("second")->target->transform(), Get<Mover>("second")->transform().FindChild("tip"));
  // The instance stands at x 5 and its tip 1 above it, giving (5, 1, 0); the first instance's tip
  // would be at (0, 1, 0).
  EXPECT_EQ(Get<Mover>("outside")->target->transform().position(), (Vec3{5, 1, 0}));
}

TEST_F(LevelFile, BrokenFilesAreRefusedWithFilePathAndReasonAndNothingIsBuilt) {
  struct Case {
    const char* objects;
    const char* where;
    const char* why;
  };
  const Case cases[] = {
      {R"([{"name": "a", "prefab": "Rocket"}])", "$.objects[0].prefab", "unknown prefab \"Rocket\""},
      {R"([{"name": "a", "components": {"Warp": {}}}])", "$.objects[0].components.Warp", "unknown component"},
      {R"([{"name": "a", "components": {"Mover": {"sped": 1}}}])", "$.objects[0].components.Mover.sped",
       "has no field \"sped\""},
      {R"([{"name": "a", "components": {"Mover": {"speed": "fast"}}}])", "$.objects[0].components.Mover.speed",
       "expected a number, got a string"},
      {R"([{"name": "a", "components": {"Mover": {"points": [[1, 2]]}}}])",
       "$.objects[0].components.Mover.points[0]", "expected a list of 3 numbers"},
      {R"([{"name": "a", "components": {"Mover": {"target": "ghost"}}}])", "$.objects[0].components.Mover.target",
       "no object named \"ghost\""},
      {R"([{"name": "a", "components": {"Mover": {"ease": "Wobble"}}}])", "$.objects[0].components.Mover.ease",
       "unknown value \"Wobble\""},
      {R"([{"name": "a", "colour": "red"}])", "$.objects[0].colour", "unknown key"},
      {R"([{"position": [0, 0, 0]}])", "$.objects[0]", "needs a \"name\""},
      {R"([{"name": "a", "layer": "Lava"}])", "$.objects[0].layer", "unknown layer"},
  };
  for (const Case& c : cases) {
    // The values block is valid in each case, which leaves the objects fragment as the only cause
    // of a refusal.
    const std::string level =
        std::string(R"({"values": {"dropHeight": -5, "ballStart": [0, 1, 0]}, "objects": )") + c.objects + "}";
    EXPECT_FALSE(Load(level)) << c.objects;
    const std::string& error = engine->lastSceneError();
    // The colon after the path pins its end: without it, $.objects[0] would also be found in a
    // message about $.objects[0].layer.
    EXPECT_NE(error.find(std::string("levels/test.json: ") + c.where + ": "), std::string::npos) << error;
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
    // A false result alone would not reveal objects made before the error was met; they would
    // still be alive here.
    EXPECT_TRUE(engine->LiveObjects().empty()) << c.objects;
  }
}

TEST_F(LevelFile, BadJsonAndMissingValuesAreReported) {
  EXPECT_THROW(ParseLevel("{\"values\": {", "l.json"), LevelError);
  try {
    ParseLevel("{\n  \"values\": {\"dropHeight\": 1, \"ballStart\": [0, 1, 0]},\n  \"objects\": [}\n", "l.json");
    // Reached only when nothing was thrown. FAIL records the failure and leaves the test.
    FAIL();
  } catch (const LevelError& e) {
    EXPECT_NE(std::string(e.what()).find("line 3"), std::string::npos) << e.what();
  }
  try {
    ParseLevel(R"({"values": {"ballStart": [0, 1, 0]}, "objects": []})", "l.json");
    FAIL();
  } catch (const LevelError& e) {
    // A missing key has no path of its own, so the error points at the object that lacks it and
    // the reason names the key.
    EXPECT_EQ(e.jsonPath(), "$.values");
    EXPECT_NE(e.reason().find("dropHeight"), std::string::npos);
  }
}

}  // namespace
}  // namespace qv::testing
