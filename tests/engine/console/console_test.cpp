#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/console/console.h"
#include "engine/scene/scene_registry.h"
#include "support/engine_fixture.h"

namespace qv::testing {
namespace {

struct Panel : Behaviour {
  QV_COMPONENT("Panel")
 public:
  bool playGame = true;
  int stars = 3;
  float speed = 0.25f;
  std::string label = "3/12";
  Vec3 offset{0, -800, 0};
  Handle<GameObject> target;
  void DeclareFields(FieldList& fields) override {
    fields.Add("playGame", playGame);
    fields.Add("stars", stars);
    fields.Add("speed", speed);
    fields.Add("label", label);
    fields.Add("offset", offset);
    fields.Add("target", target);
  }
};

class ConsoleTest : public EngineTest {
 protected:
  ConsoleTest() : console(*engine, out, err) {
    auto scenes = std::make_shared<SceneRegistry>();
    scenes->Add("Menu", [](Engine& e) {
      GameObject& canvas = e.CreateObject("Canvas");
      GameObject& pause = e.CreateObject("pause", &canvas.transform());
      pause.AddComponent<Panel>()->target = &canvas;
      e.CreateObject("Resume", &pause.transform());
      e.CreateObject("Resume", &canvas.transform());
    });
    engine->SetSceneCatalog(scenes);
  }
  int Run(const std::string& script) {
    std::istringstream in(script);
    return console.Run(in, "test.txt");
  }
  std::ostringstream out;
  std::ostringstream err;
  Console console;
};

TEST_F(ConsoleTest, LoadWaitAndPrintFacts) {
  ASSERT_EQ(Run("load Menu\n# a comment\nprint scene\nwait 0.5\nprint timescale\nprint pause\n"), 0) << err.str();
  const std::string text = out.str();
  for (const char* line : {"scene = Menu\n", "timescale = 1\n", "pause.active = true\n",
                           "pause.Panel.playGame = true\n", "pause.Panel.stars = 3\n", "pause.Panel.speed = 0.25\n",
                           "pause.Panel.label = \"3/12\"\n", "pause.Panel.offset = (0, -800, 0)\n",
                           "pause.Panel.target = Canvas\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line << " missing from\n" << text;
  }
  // load runs one frame, wait 0.5 s runs 30 more.
  EXPECT_EQ(engine->time().frameCount, 31u);
}

TEST_F(ConsoleTest, ErrorsNameTheLineAndStopTheScript) {
  struct Case {
    const char* script;
    const char* message;
  };
  const Case cases[] = {
      {"print scene\nfly away\nprint scene\n", "test.txt:2: error: unknown command \"fly\""},
      {"load Menu\nprint nobody\n", "test.txt:2: error: no object named \"nobody\""},
      {"load Menu\nprint Resume\n", "matches 2 objects: Canvas/pause/Resume, Canvas/Resume"},
      {"load Nowhere\n", "test.txt:1: error: no scene named \"Nowhere\""},
      {"wait soon\n", "SECONDS must be a number"},
      {"frames -3\n", "N cannot be negative"},
  };
  for (const Case& c : cases) {
    err.str({});
    EXPECT_EQ(Run(c.script), Console::errorStatus) << c.script;
    EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
  }
}

TEST_F(ConsoleTest, PathNarrowsThroughDescendants) {
  ASSERT_EQ(Run("load Menu\nprint pause/Resume\nprint Canvas/pause\n"), 0) << err.str();
  EXPECT_NE(out.str().find("pause/Resume.active = true"), std::string::npos);
}

TEST_F(ConsoleTest, QuotedWordsAndEscapes) {
  EXPECT_EQ(Console::Split("set pref name string \"two words\" x"),
            (Console::Arguments{"set", "pref", "name", "string", "two words", "x"}));
  EXPECT_EQ(Console::Split(R"(a "say \"hi\"")"), (Console::Arguments{"a", "say \"hi\""}));
  EXPECT_THROW(Console::Split("a \"open"), ConsoleError);
}

// The program itself: flags and exit status.
struct ProgramRun {
  int status;
  std::string output;
};

ProgramRun RunProgram(const std::string& arguments) {
  const std::string command = std::string(QV_QUORVEL_EXE) + " " + arguments + " 2>&1";
  ProgramRun run{0, {}};
  FILE* pipe = popen(command.c_str(), "r");
  std::array<char, 512> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe)) run.output += buffer.data();
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST(Program, HelpListsTheFlagsAndUnknownFlagsAreRefused) {
  const ProgramRun help = RunProgram("--help");
  EXPECT_EQ(help.status, 0);
  for (const char* flag : {"--headless", "--data-dir", "--script", "--level", "--level-file"}) {
    EXPECT_NE(help.output.find(flag), std::string::npos) << flag;
  }
  const ProgramRun bad = RunProgram("--headless --warp-speed");
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.output.find("unknown option \"--warp-speed\""), std::string::npos) << bad.output;
}

TEST(Program, ScriptErrorsExitWithStatusTwo) {
  const auto dir = std::filesystem::temp_directory_path() / ("quorvel-console-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto script = dir / "script.txt";
  std::ofstream(script) << "frames 2\nprint timescale\nexplode\n";
  const ProgramRun run = RunProgram("--headless --data-dir " + dir.string() + " --script " + script.string());
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.output.find("timescale = 1"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("script.txt:3: error: unknown command \"explode\""), std::string::npos) << run.output;
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace qv::testing

namespace qv::testing {
namespace {

TEST(Program, PreferencesWrittenByOneRunAreReadByTheNext) {
  const auto dir = std::filesystem::temp_directory_path() / ("quorvel-prefs-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  const auto script = dir.string() + ".txt";
  std::ofstream(script) << "set pref saveCoins float 16777216\nset pref odd float 16777217\n"
                           "set pref saveLang string \"launched now\"\nset pref Comp_1_ep1 int 3\nframes 1\n";
  ASSERT_EQ(RunProgram("--headless --data-dir " + dir.string() + " --script " + script).status, 0);
  std::ofstream(script) << "print pref saveCoins\nprint pref odd\nprint pref saveLang\nprint pref Comp_1_ep1\n"
                           "print pref missing\nset pref x bool 1\n";
  const ProgramRun run = RunProgram("--headless --data-dir " + dir.string() + " --script " + script);
  EXPECT_EQ(run.status, 2);
  for (const char* line : {"pref saveCoins = 16777216\n", "pref odd = 16777216\n", "pref saveLang = \"launched now\"\n",
                           "pref Comp_1_ep1 = 3\n", "pref missing = absent\n", "the type is int, float or string"}) {
    EXPECT_NE(run.output.find(line), std::string::npos) << line << " not in\n" << run.output;
  }
  std::filesystem::remove_all(dir);
  std::filesystem::remove(script);
}

}  // namespace
}  // namespace qv::testing
