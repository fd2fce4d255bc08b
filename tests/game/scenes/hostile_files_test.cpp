// Level files that fight back: damaged, hostile or simply wrong files, each
// refused with "file: $.path: reason", with nothing of the level built, and,
// through the real program, an exit status that is not 0 and the saved state
// as it was. The small files are fixtures in hostile/; the huge ones are
// written here.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/component_registry.h"
#include "engine/scene/scene_registry.h"
#include "game/scenes/engine_components.h"
#include "game/scenes/game_components.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/json_text.h"
#include "game/scenes/level_error.h"
#include "game/scenes/level_file.h"
#include "game/scenes/object_builder.h"
#include "game/scenes/prefab_library.h"
#include "support/engine_fixture.h"

namespace qv::testing {
namespace {

// The deep texts repeat a piece tens of thousands of times, so the full size is reserved up front
// to avoid repeated copying. Zero times gives an empty string.
std::string Repeat(const std::string& piece, std::size_t times) {
  std::string text;
  text.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

// A well-formed values block for the generated files, so that the nesting is what gets them
// refused.
const std::string values = R"("values": {"dropHeight": -5, "ballStart": [0, 1, 0]})";

// 60,000 objects nested in the comment of an object description.
std::string DeepCommentObjects() {
  // Each opening piece has its closing brace, which keeps the text valid JSON: the refusal has to
  // come from the depth and not from a syntax error.
  return "{" + values + R"(, "objects": [{"name": "a", "comment": )" + Repeat(R"({"a": )", 60000) + "1" +
         Repeat("}", 60000) + "}]}";
}

// 60,000 lists nested in a comment of the level values.
std::string DeepCommentLists() {
  return R"({"values": {"dropHeight": -5, "ballStart": [0, 1, 0], "comment": )" + Repeat("[", 60000) +
         Repeat("]", 60000) + R"(}, "objects": []})";
}

// A chain of 4,000 objects, each in the children of the one before.
std::string DeepChildren() {
  // Each object adds two containers, itself and its children list, so the JSON depth limit is
  // reached after half as many objects as it counts levels.
  std::string text = "{" + values + R"(, "objects": [)";
  for (int i = 0; i < 4000; ++i) text += R"({"name": "c)" + std::to_string(i) + R"(", "children": [)";
  return text + Repeat("]}", 4000) + "]}";
}

// 40 objects side by side, each naming the one before as its parent.
std::string DeepParents() {
  // The JSON stays flat here, since the objects are neighbours in one list. Only the parent names
  // form the chain, so the object depth limit has to catch it, not the JSON one.
  std::string text = "{" + values + R"(, "objects": [{"name": "p0"})";
  for (int i = 1; i < 40; ++i) {
    text += R"(, {"name": "p)" + std::to_string(i) + R"(", "parent": "p)" + std::to_string(i - 1) + R"("})";
  }
  return text + "]}";
}

// One refused file and the refusal expected for it. Either fixture is set, or it is null and write
// supplies the text; the constructor of HostileFile calls write only in the second case.
struct Hostile {
  const char* name;
  const char* fixture;                 // a file of hostile/, or
  std::function<std::string()> write;  // the text of a file written for the test
  std::string where;                   // the JSON path the refusal names
  std::string why;                     // words of the reason
};

// GoogleTest finds this by its argument type and prints the case name; without it a failure would
// show the raw bytes of the struct.
void PrintTo(const Hostile& c, std::ostream* out) { *out << c.name; }

// Has to stand before cases, which copies it while the globals are being initialised in the order
// of this file.
const std::string tooDeep = "nested deeper than " + std::to_string(maxJsonDepth) + " levels";

// The number cases sit just where a conversion would go wrong. 1e+39 fits a double but not a
// float, whose largest value is about 3.4e+38. 4294967296 is 2 to the 32nd and would wrap to 0 in
// a 32-bit int; 18446744073709551615 is 2 to the 64th less 1 and would wrap to -1. In the deep
// cases the path names the first container beyond the limit.
const Hostile cases[] = {
    {"NumberTooLargeForJson", "number_too_large_for_json.json", {}, "$.values.dropHeight",
     "not valid JSON at line 1, column 27: the number 1e99999 is out of range"},
    {"NumberTooLargeInAField", "number_too_large_in_a_field.json", {}, "$.objects[0].components.MeshRenderer.radius",
     "not valid JSON at line 2, column 88: the number -2e99999 is out of range"},
    {"PositionBeyondAFloat", "position_beyond_float.json", {}, "$.objects[0].position[0]",
     "the number 1e+39 is out of range"},
    {"ScaleBeyondAFloat", "scale_beyond_float.json", {}, "$.objects[0].scale[2]", "the number -3.5e+38 is out of range"},
    {"BallStartBeyondAFloat", "ball_start_beyond_float.json", {}, "$.values.ballStart[1]",
     "the number 1e+39 is out of range"},
    {"StartRotationBeyondAFloat", "start_rotation_beyond_float.json", {}, "$.values.startRotation",
     "the number 1e+39 is out of range"},
    {"DropHeightBeyondAFloat", "drop_height_beyond_float.json", {}, "$.values.dropHeight",
     "the number 1e+39 is out of range"},
    {"WholeNumberBeyondAnInt", "whole_number_beyond_int.json", {}, "$.objects[0].components.MeshRenderer.segments",
     "the number 4294967296 is out of range"},
    {"WholeNumberThatWouldWrapToMinusOne", "whole_number_wraps_to_minus_one.json", {},
     "$.objects[0].components.MeshRenderer.segments", "the number 18446744073709551615 is out of range"},
    {"ChildThatIsANumber", "child_that_is_a_number.json", {}, "$.objects[0].children[1]",
     "an object description must be a JSON object"},
    {"InstanceChildThatIsANumber", "instance_child_that_is_a_number.json", {}, "$.objects[0].overrides.lid",
     "prefab \"BlackButton\" has no child \"lid\""},
    {"ChildrenThatAreNoList", "children_that_are_no_list.json", {}, "$.objects[0].children", "expected a list of objects"},
    {"InstanceComponentsThatAreNoObject", "instance_components_that_are_no_object.json", {}, "$.objects[0].components",
     "expected an object of component types"},
    {"OverrideChildrenThatAreNoList", "override_children_that_are_no_list.json", {},
     "$.objects[0].overrides.plate.children", "expected a list of objects"},
    {"TrailingComma", "trailing_comma.json", {}, "$.objects[1]", "not valid JSON at line 3, column 16: syntax error"},
    {"EmptyFile", "empty.json", {}, "$", "not valid JSON at line 1, column 1: syntax error"},
    {"ScreenshotNameUpTheTree", "screenshot_name_up_the_tree.json", {},
     "$.objects[0].components.ShareButton.ScreenshotName", "object \"share\": ScreenshotName \"../../escaped.png\" leads out of the folder through \"..\""},
    {"ScreenshotNameAbsolute", "screenshot_name_absolute.json", {}, "$.objects[0].components.ShareButton.ScreenshotName",
     "object \"share\": ScreenshotName \"/tmp/quorvel-escaped.png\" is an absolute path"},
    // Containers 4 … 64 are the comment and its first 60 objects.
    {"DeepObjectsInAComment", nullptr, DeepCommentObjects,
     "$.objects[0].comment" + Repeat(".a", maxJsonDepth - 3), tooDeep},
    {"DeepListsInAComment", nullptr, DeepCommentLists, "$.values.comment" + Repeat("[0]", maxJsonDepth - 2), tooDeep},
    {"DeepChainOfChildren", nullptr, DeepChildren, "$.objects[0]" + Repeat(".children[0]", (maxJsonDepth - 2) / 2),
     tooDeep},
    {"DeepChainOfParents", nullptr, DeepParents, "$.objects[" + std::to_string(ObjectBuilder::maxObjectDepth) + "]",
     "objects nest deeper than " + std::to_string(ObjectBuilder::maxObjectDepth) + " levels"},
};

// Runs each case twice, once against the engine in this process and once through the real program.
// Both tests look for the same Refusal text, so the wording cannot drift apart between them.
class HostileFile : public EngineTest, public ::testing::WithParamInterface<Hostile> {
 protected:
  HostileFile() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("quorvel-hostile-") + test->name();
    // The name of a parameterised test has a slash before the case name, which would otherwise add
    // a directory level. The rest of the name gives each test and case its own folder.
    std::replace(name.begin(), name.end(), '/', '_');
    folder = std::filesystem::path(::testing::TempDir()) / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const Hostile& c = GetParam();
    // Fixtures are read where they lie in the source tree, outside folder, so the destructor's
    // clean-up does not touch them.
    if (c.fixture) {
      file = std::filesystem::path(QV_SOURCE_DIR) / "tests/game/scenes/hostile" / c.fixture;
    } else {
      file = folder / (std::string(c.name) + ".json");
      std::ofstream(file) << c.write();
    }
  }
  ~HostileFile() override { std::filesystem::remove_all(folder); }

  // The refusal as the player reads it.
  std::string Refusal() const {
    const Hostile& c = GetParam();
    return file.string() + ": " + c.where + ": " + c.why;
  }

  // The status stays -1 when the program could not be started or did not exit by itself, so a
  // crash is not taken for success.
  struct Run {
    std::string output;
    int status = -1;
  };
  // Calls within one test share the data folder, so what one run saves is there for the next. The
  // script file is overwritten by each call.
  Run Quorvel(const std::string& arguments, const std::string& script) const {
    const std::filesystem::path scriptFile = folder / "script.txt";
    std::ofstream(scriptFile) << script;
    // Standard error is merged into the output, so a message is found whichever of the two streams
    // it was written to.
    const std::string command = std::string(QV_QUORVEL_EXE) + " --headless --data-dir " + (folder / "data").string() +
                                " " + arguments + " --script " + scriptFile.string() + " 2>&1";
    Run run;
    if (FILE* pipe = popen(command.c_str(), "r")) {
      std::array<char, 4096> buffer{};
      while (std::fgets(buffer.data(), buffer.size(), pipe)) run.output += buffer.data();
      const int raw = pclose(pipe);
      // The result of pclose is a wait status, not the exit code; the code may be taken from it
      // only if the program exited normally.
      run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    return run;
  }

  std::filesystem::path folder;
  std::filesystem::path file;
};

// A small scene is running when the bad level is loaded, so the test can show both that the load
// fails and that the failure leaves the running scene as it was.
TEST_P(HostileFile, IsRefusedWithFilePathAndReasonAndNothingOfItIsBuilt) {
  ComponentRegistry components;
  RegisterEngineComponents(components);
  RegisterGameComponents(components);
  const PrefabLibrary prefabs = PrefabLibrary::LoadFolder(LevelsFolder() / "prefabs");
  auto scenes = std::make_shared<SceneRegistry>();
  scenes->Add("Before", [](Engine& e) { e.CreateObject("before"); });
  // The file is read inside the scene's build function, so its error arises during LoadSceneNow
  // and arrives as lastSceneError. The function holds components and prefabs by reference, so they
  // have to outlive the load.
  scenes->Add("Level", [&](Engine& e) { BuildCourse(e, LoadLevelFile(file), components, prefabs); });
  engine->SetSceneCatalog(scenes);
  ASSERT_TRUE(engine->LoadSceneNow("Before"));

  EXPECT_FALSE(engine->LoadSceneNow("Level"));
  const std::string& error = engine->lastSceneError();
  // The output is cut to 2000 characters because a message about a deeply nested file could
  // otherwise flood the log.
  EXPECT_NE(error.find(Refusal()), std::string::npos) << error.substr(0, 2000);
  // The JSON library marks its own messages with this prefix; the player should see the reason in
  // the level loader's words instead.
  EXPECT_EQ(error.find("json.exception"), std::string::npos) << error.substr(0, 2000);
  // The scene that was running is still there, alone.
  EXPECT_EQ(engine->activeScene(), "Before");
  // An assertion rather than an expectation, because front() on an empty list would be undefined.
  ASSERT_EQ(engine->LiveObjects().size(), 1u);
  EXPECT_EQ(engine->LiveObjects().front()->name(), "before");
}

// Three runs share one data folder: the first saves three values, the second is refused, and the
// third reads the values back. A fresh process does the reading, so they must come from disk and
// not from memory.
TEST_P(HostileFile, StopsTheProgramWithTheRefusalAndKeepsWhatWasSaved) {
  const Run seed = Quorvel("", "set pref saveCoins float 48\nset pref Comp_1_ep1 int 4\nset pref Comp_2_ep1 int 1\n");
  ASSERT_EQ(seed.status, 0) << seed.output;

  const Run refused = Quorvel("--level-file " + file.string(), "print scene\n");
  EXPECT_NE(refused.status, 0) << refused.output.substr(0, 2000);
  EXPECT_NE(refused.output.find(Refusal()), std::string::npos) << refused.output.substr(0, 2000);
  // The script's print command must not have been reached: the program has to stop at the refusal
  // instead of going on without a level.
  EXPECT_EQ(refused.output.find("scene = "), std::string::npos) << refused.output.substr(0, 2000);

  const Run after = Quorvel("", "print pref saveCoins\nprint pref Comp_1_ep1\nprint pref Comp_2_ep1\n");
  EXPECT_EQ(after.status, 0) << after.output;
  EXPECT_NE(after.output.find("pref saveCoins = 48\n"), std::string::npos) << after.output;
  EXPECT_NE(after.output.find("pref Comp_1_ep1 = 4\n"), std::string::npos) << after.output;
  EXPECT_NE(after.output.find("pref Comp_2_ep1 = 1\n"), std::string::npos) << after.output;
}

// The case name becomes part of the test name, so it must be unique and consist of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Corpus, HostileFile, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<Hostile>& info) { return std::string(info.param.name); });

TEST(HostileFiles, AFolderInPlaceOfALevelFileCannotBeRead) {
  const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "quorvel-hostile-folder.json";
  std::filesystem::create_directories(folder);
  // The exception is caught by hand because its file, path and reason are checked one by one. A
  // missing exception is recorded without leaving the test, so the folder is still removed.
  try {
    LoadLevelFile(folder);
    ADD_FAILURE() << "a folder was read as a level";
  } catch (const LevelError& e) {
    EXPECT_EQ(e.file(), folder.string());
    EXPECT_EQ(e.jsonPath(), "$");
    EXPECT_EQ(e.reason(), "cannot be read: not a file");
  }
  std::filesystem::remove_all(folder);
}

TEST(HostileFiles, ABrokenPrefabFileIsRefusedWithItsOwnNameAndPath) {
  const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "quorvel-hostile-prefabs";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "Tower.json") << R"({"children": [{"name": "top", "comment": )" << Repeat("[", 100000)
                                       << Repeat("]", 100000) << "}]}";
  try {
    PrefabLibrary::LoadFolder(folder);
    ADD_FAILURE() << "a prefab nested 100,000 deep was taken";
  } catch (const LevelError& e) {
    EXPECT_EQ(e.file(), (folder / "Tower.json").string());
    // The file, the children list, the object and the comment's outermost list are containers 1 to
    // 4. With a limit of 64, the 65th is therefore 61 steps further in, which is maxJsonDepth - 3.
    EXPECT_EQ(e.jsonPath(), "$.children[0].comment" + Repeat("[0]", maxJsonDepth - 3));
    EXPECT_NE(e.reason().find(tooDeep), std::string::npos) << e.what();
  }
  std::filesystem::remove_all(folder);
}

// As deep as the limits allow still builds, so that the limits refuse only
// what no course needs: objects as deep as they may go, named as parents,
// the first with a comment nested as deep as the file may go.
TEST(HostileFiles, NestingUpToTheLimitsStillBuilds) {
  std::string text = R"({"values": {"dropHeight": -5, "ballStart": [0, 1, 0]}, "objects": [{"name": "p0", "comment": )";
  // The file, the object list, the object and the comment's lists.
  text += Repeat("[", maxJsonDepth - 3) + Repeat("]", maxJsonDepth - 3) + "}";
  // The chain ends at p with the number maxObjectDepth - 1, which together with p0 makes exactly
  // the permitted number of levels. One more object would be refused, as in DeepChainOfParents.
  for (int i = 1; i < ObjectBuilder::maxObjectDepth; ++i) {
    text += R"(, {"name": "p)" + std::to_string(i) + R"(", "parent": "p)" + std::to_string(i - 1) + R"("})";
  }
  text += "]}";
  // The text is parsed straight from memory; the name is merely a label for it, and no such file
  // is written.
  const LevelDescription level = ParseLevel(text, "deep.json");
  Engine engine;
  ComponentRegistry components;
  const PrefabLibrary prefabs;
  auto scenes = std::make_shared<SceneRegistry>();
  scenes->Add("Level", [&](Engine& e) { BuildCourse(e, level, components, prefabs); });
  engine.SetSceneCatalog(scenes);
  ASSERT_TRUE(engine.LoadSceneNow("Level")) << engine.lastSceneError();
  GameObject* last = engine.Find("p" + std::to_string(ObjectBuilder::maxObjectDepth - 1));
  ASSERT_NE(last, nullptr);
  int levels = 0;
  // Counts the last object itself and then its ancestors. Reaching the full depth shows that the
  // parents were really linked, and not that the objects were built side by side.
  for (const Transform* t = &last->transform(); t; t = t->parent()) ++levels;
  EXPECT_EQ(levels, ObjectBuilder::maxObjectDepth);
}

}  // namespace
}  // namespace qv::testing
