/*
 * Checks the script console at two levels. ConsoleTest feeds scripts to a Console inside the test
 * process and reads its output and error streams; the Program tests start the built executable
 * through a shell and judge its exit status and printed text. In both, an error must name the
 * script and line and end the run with a failing status. RunProgram and RunScriptText carry the
 * second kind, each script getting a folder of its own. The last test runs the program twice on
 * one data folder to show that preferences survive.
 */
#include "engine/console/console.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/scene/scene_registry.h"
#include "support/engine_fixture.h"

namespace qv::testing {
namespace {

// Holds one field of each kind that print has to format: bool, int, float, string, vector and a
// handle to another object. The names given in DeclareFields are the ones that appear in the
// output.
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

// Scenes are registered but none is loaded, so a script has to begin with load before it can print
// objects. The streams are declared before the console that refers to them, so they outlive it.
class ConsoleTest : public EngineTest {
 protected:
  ConsoleTest() : console(*engine, out, err) {
    auto scenes = std::make_shared<SceneRegistry>();
    // The two objects named Resume sit at different depths, which makes the bare name ambiguous
    // while a path can still tell them apart.
    scenes->Add("Menu", [](Engine& e) {
      GameObject& canvas = e.CreateObject("Canvas");
      GameObject& pause = e.CreateObject("pause", &canvas.transform());
      pause.AddComponent<Panel>()->target = &canvas;
      e.CreateObject("Resume", &pause.transform());
      e.CreateObject("Resume", &canvas.transform());
    });
    engine->SetSceneCatalog(scenes);
  }
  // The file name is just the label that error messages carry. Engine, console and streams live on
  // between calls, so a later script continues in the scene an earlier one loaded.
  int Run(const std::string& script) {
    std::istringstream in(script);
    return console.Run(in, "test.txt");
  }
  std::ostringstream out;
  std::ostringstream err;
  Console console;
};

TEST_F(ConsoleTest, LoadWaitAndPrintFacts) {
  ASSERT_EQ(Run("load Menu\n# a comment\nprint scene\nwait 0.5\nprint timescale\nprint pause\n"), 0)
      << err.str();
  const std::string text = out.str();
  for (const char* line :
       {"scene = Menu\n", "timescale = 1\n", "pause.active = true\n", "pause.Panel.playGame = true\n",
        "pause.Panel.stars = 3\n", "pause.Panel.speed = 0.25\n", "pause.Panel.label = \"3/12\"\n",
        "pause.Panel.offset = (0, -800, 0)\n", "pause.Panel.target = Canvas\n"}) {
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
  // Messages with a prefix also pin the line number: the unknown command is on the second line,
  // hence test.txt:2. The others check the wording alone.
  const Case cases[] = {
      {"print scene\nfly away\nprint scene\n", "test.txt:2: error: unknown command \"fly\""},
      {"load Menu\nprint nobody\n", "test.txt:2: error: no object named \"nobody\""},
      {"load Menu\nprint Resume\n", "matches 2 objects: Canvas/pause/Resume, Canvas/Resume"},
      {"load Nowhere\n", "test.txt:1: error: no scene named \"Nowhere\""},
      {"wait soon\n", "SECONDS must be a number"},
      {"frames -3\n", "N must be a whole number from 0 to 5184000, not -3"},
  };
  for (const Case& c : cases) {
    // The stream gathers text from all runs, so without clearing it a message from an earlier case
    // could satisfy a later one.
    err.str({});
    EXPECT_EQ(Run(c.script), Console::errorStatus) << c.script;
    EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
  }
}

TEST_F(ConsoleTest, PrintTreeIndentsTheNamesOfTheSceneOrOfOneObjectsSubtree) {
  ASSERT_EQ(Run("load Menu\nprint tree\n"), 0) << err.str();
  EXPECT_EQ(out.str(), "Canvas\n  pause\n    Resume\n  Resume\n");
  out.str({});
  // An inactive object stays in the tree with a mark. Its child Resume gets none, because the mark
  // tells an object's own state and not one inherited from a parent.
  engine->Find("pause")->SetActive(false);
  GameObject& keeper = engine->CreateObject("keeper");
  engine->DontDestroyOnLoad(keeper);
  // The second command starts at pause, which is therefore printed without indent. Both trees land
  // in one stream, one after the other.
  ASSERT_EQ(Run("print tree\nprint tree Canvas/pause\n"), 0) << err.str();
  EXPECT_EQ(out.str(),
            "Canvas\n  pause [inactive]\n    Resume\n  Resume\nkeeper [persistent]\n"
            "pause [inactive]\n  Resume\n");
  EXPECT_EQ(Run("print tree nobody\n"), Console::errorStatus);
  EXPECT_NE(err.str().find("test.txt:1: error: no object named \"nobody\""), std::string::npos) << err.str();
}

TEST_F(ConsoleTest, HelpListsEveryCommandWithItsFormsOrOneCommandsAlone) {
  ASSERT_EQ(Run("help\n"), 0) << err.str();
  const std::string all = out.str();
  for (const char* form :
       {"help [COMMAND]", "wait SECONDS", "frames N", "load SCENE", "print PATH", "print tree [PATH]",
        "print scene", "print timescale", "print log", "print time"}) {
    // The newline put before both strings ties the match to the start of a line, the first one
    // included. The two spaces after it demand that the form ends there, so "print tree" with more
    // words behind it would not pass for a shorter form.
    EXPECT_NE(("\n" + all).find("\n" + std::string(form) + "  "), std::string::npos) << form << " not in\n" << all;
  }
  out.str({});
  ASSERT_EQ(Run("help wait\n"), 0) << err.str();
  const std::string one = out.str();
  // rfind with position 0 tries only the start of the text, so this is a test for a prefix.
  EXPECT_EQ(one.rfind("wait SECONDS  advance virtual time", 0), 0u) << one;
  EXPECT_EQ(std::count(one.begin(), one.end(), '\n'), 1) << one;
  EXPECT_EQ(Run("help fly\n"), Console::errorStatus);
  EXPECT_NE(err.str().find("no command \"fly\""), std::string::npos) << err.str();
}

TEST_F(ConsoleTest, PathNarrowsThroughDescendants) {
  // Resume alone would match two objects; pause/Resume leaves the one below pause.
  ASSERT_EQ(Run("load Menu\nprint pause/Resume\nprint Canvas/pause\n"), 0) << err.str();
  EXPECT_NE(out.str().find("pause/Resume.active = true"), std::string::npos);
}

TEST_F(ConsoleTest, QuotedWordsAndEscapes) {
  // Quotes hold words together and are dropped from the result, a backslash keeps a quote as a
  // character, and a quote left open throws.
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

// Error output is folded into the normal output, so one string holds both. The shell splits the
// arguments at spaces, so paths passed in must not contain any.
ProgramRun RunProgram(const std::string& arguments) {
  const std::string command = std::string(QV_QUORVEL_EXE) + " " + arguments + " 2>&1";
  ProgramRun run{0, {}};
  FILE* pipe = popen(command.c_str(), "r");
  std::array<char, 512> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe)) run.output += buffer.data();
  const int status = pclose(pipe);
  // pclose returns a wait status, not the exit code. A program ended by a signal gives -1, which
  // cannot be mistaken for the 0 or 2 the tests expect.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST(Program, HelpListsTheFlagsAndUnknownFlagsAreRefused) {
  const ProgramRun help = RunProgram("--help");
  EXPECT_EQ(help.status, 0);
  for (const char* flag : {"--headless", "--data-dir", "--script", "--level", "--level-file"}) {
    EXPECT_NE(help.output.find(flag), std::string::npos) << flag;
  }
  // Where a script's and the game's screenshots may go.
  EXPECT_NE(help.output.find("inside the data folder"), std::string::npos) << help.output;
  const ProgramRun bad = RunProgram("--headless --warp-speed");
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.output.find("unknown option \"--warp-speed\""), std::string::npos) << bad.output;
}

int Count(const std::string& text, const std::string& part) {
  int count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// The process id keeps test processes running side by side apart, and clearing the folder first
// means the program starts with no data from an earlier run. The name only labels the folder.
ProgramRun RunScriptText(const std::string& name, const std::string& script) {
  const auto dir = std::filesystem::path(::testing::TempDir()) /
                   ("quorvel-console-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // The temporary stream closes at the end of the statement, so the script is fully on disk before
  // the program starts.
  std::ofstream(dir / "script.txt") << script;
  ProgramRun run = RunProgram("--headless --data-dir " + (dir / "data").string() + " --script " +
                              (dir / "script.txt").string());
  std::filesystem::remove_all(dir);
  return run;
}

// Every number a command takes is checked against what it can hold and what
// the command means; before, `wait 1e19` overflowed into no wait at all and
// finger 4294967296 wrapped onto finger 0.
TEST(Program, NumbersOutOfRangeAreRefusedWithTheLineNumberAndStopTheScript) {
  struct Case {
    const char* line;
    const char* message;
  };
  // 1e39 fits a double but not a float, which ends near 3.4e38, and 2147483648 is one more than a
  // signed 32-bit integer holds. The 5184000 frames equal 86400 s at 60 frames a second, so wait
  // and frames share the limit of one day.
  const Case cases[] = {
      {"wait 1e19", "SECONDS must be from 0 to 86400, not 1e19"},
      {"wait 1e400", "SECONDS must be from 0 to 86400, not 1e400"},
      {"wait -0.5", "SECONDS must be from 0 to 86400, not -0.5"},
      {"wait nan", "SECONDS must be a number, not \"nan\""},
      {"wait inf", "SECONDS must be from 0 to 86400, not inf"},
      {"frames 99999999999999999999", "N must be a whole number from 0 to 5184000, not 99999999999999999999"},
      {"frames 5184001", "N must be a whole number from 0 to 5184000"},
      {"frames 2.5", "N must be a whole number, not \"2.5\""},
      {"touch down 4294967296 10 10", "FINGER must be a whole number from 0 to 2147483647, not 4294967296"},
      {"touch down -1 10 10", "FINGER must be a whole number from 0 to 2147483647, not -1"},
      {"touch down 0 1e39 10", "X must be from -3.40282e+38 to 3.40282e+38, not 1e39"},
      {"touch down 0 10 -1e39", "Y must be from"},
      {"tilt 0 1e39 0", "Y must be from -3.40282e+38 to 3.40282e+38, not 1e39"},
      {"tilt 0 0 1e999", "Z must be from"},
      {"set pref saveCoins int 2147483648", "VALUE must be a whole number from -2147483648 to 2147483647"},
      {"set pref saveCoins int 99999999999999999999",
       "VALUE must be a whole number from -2147483648 to 2147483647"},
      {"set pref saveSpeed float 1e39", "VALUE must be from -3.40282e+38 to 3.40282e+38, not 1e39"},
  };
  for (const Case& c : cases) {
    // The bad command is the second line, hence script.txt:2. The prints behind it are bait:
    // "frame = " in the output would show that the script went on.
    const ProgramRun run =
        RunScriptText("range", "frames 2\n" + std::string(c.line) + "\nprint time\nprint input\n");
    EXPECT_EQ(run.status, 2) << c.line << "\n" << run.output;
    EXPECT_NE(run.output.find("script.txt:2: error: " + std::string(c.message)), std::string::npos)
        << c.line << "\n"
        << run.output;
    EXPECT_EQ(run.output.find("frame = "), std::string::npos) << c.line << ": the script went on\n"
                                                              << run.output;
  }
  // The edges themselves are fine.
  const ProgramRun edges = RunScriptText(
      "edges",
      "wait 0\nframes 0\ntouch down 2147483647 10 10\ntilt 0 3.4e38 0\nset pref x float -3.4e38\n"
      "frames 1\nprint input\nprint pref x\n");
  // The largest finger number, zero for wait and frames, and floats just inside the range must all
  // be accepted, and the prints show that the values arrived unchanged.
  EXPECT_EQ(edges.status, 0) << edges.output;
  EXPECT_NE(edges.output.find("input.touch.2147483647 = (10, 10) Began"), std::string::npos) << edges.output;
  EXPECT_NE(edges.output.find("pref x = -3.4e+38"), std::string::npos) << edges.output;
}

// At 5.55 s the splash asks for the menu by itself. A script's load in that
// very frame used to be replaced by the game's and failed with no message.
// Loads asked for around that moment all go ahead, and in the frame itself
// the game's request is the one refused, in words.
TEST(Program, ALoadAskedForInTheFrameInWhichTheGameSwitchesSceneByItselfGoesAheadAndTheGamesIsRefusedInWords) {
  const std::string refusal =
      "log scene \"Menu\" not loaded: \"Level_3\" was asked for first and loads at the end of this frame\n";
  int refused = 0;
  // 5.55 s at 60 frames a second is frame 333, the middle of this range. Eleven separate runs ask
  // for the load from five frames before to five after it.
  for (int frames = 328; frames <= 338; ++frames) {
    const ProgramRun run = RunScriptText("switch", "frames " + std::to_string(frames) +
                                                       "\nload Level_3\nprint scene\nprint log\nframes 30\n"
                                                       "print scene\n");
    ASSERT_EQ(run.status, 0) << "load after " << frames << " frames\n" << run.output;
    // Right after the load and 30 frames later.
    EXPECT_EQ(Count(run.output, "scene = Level_3\n"), 2) << run.output;
    // Even the earliest load is followed by 30 more frames, which carry it past frame 333, so a
    // switch by the game that still got through would show as Menu.
    EXPECT_EQ(run.output.find("scene = Menu"), std::string::npos) << run.output;
    if (run.output.find(refusal) != std::string::npos) ++refused;
  }
  // Only one of the eleven loads can share the frame of the game's own request. Zero would mean
  // the range missed it or the refusal was not logged.
  EXPECT_EQ(refused, 1);
}

TEST(Program, AScriptsScreenshotStaysInsideTheDataFolder) {
  // Headless without --offscreen has no pixels; the rule is checked first.
  const ProgramRun run = RunScriptText("shot", "screenshot ../outside.png\n");
  EXPECT_EQ(run.status, 2) << run.output;
  EXPECT_NE(run.output.find(
                "script.txt:1: error: screenshot not taken: \"../outside.png\" leads out of the folder"),
            std::string::npos)
      << run.output;
}

TEST(Program, ScriptErrorsExitWithStatusTwo) {
  const auto dir = std::filesystem::temp_directory_path() / ("quorvel-console-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto script = dir / "script.txt";
  std::ofstream(script) << "frames 2\nprint timescale\nexplode\n";
  const ProgramRun run = RunProgram("--headless --data-dir " + dir.string() + " --script " + script.string());
  EXPECT_EQ(run.status, 2);
  // Commands before the bad one have already run, and their output must still be there.
  EXPECT_NE(run.output.find("timescale = 1"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("script.txt:3: error: unknown command \"explode\""), std::string::npos)
      << run.output;
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace qv::testing

namespace qv::testing {
namespace {

TEST(Program, PreferencesWrittenByOneRunAreReadByTheNext) {
  const auto dir = std::filesystem::temp_directory_path() / ("quorvel-prefs-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  // The script lies beside the data folder, not in it. The folder has just been removed, so the
  // first run starts without one, and the script has to be deleted separately at the end.
  const auto script = dir.string() + ".txt";
  // 16777217 is 2^24 + 1, the first whole number a float cannot hold. It is read back as 16777216,
  // which shows that the value is kept as a float.
  std::ofstream(script) << "set pref saveCoins float 16777216\nset pref odd float 16777217\n"
                           "set pref saveLang string \"launched now\"\nset pref Comp_1_ep1 int 3\nframes 1\n";
  ASSERT_EQ(RunProgram("--headless --data-dir " + dir.string() + " --script " + script).status, 0);
  // Opening the file again empties it, so the second run only prints. It is a new process, and the
  // values can reach it only through the data folder.
  std::ofstream(script)
      << "print pref saveCoins\nprint pref odd\nprint pref saveLang\nprint pref Comp_1_ep1\n"
         "print pref missing\nset pref x bool 1\n";
  const ProgramRun run = RunProgram("--headless --data-dir " + dir.string() + " --script " + script);
  // The last line asks for an unknown type on purpose, which accounts for status 2. Printing a
  // missing preference is no error: it says absent and the script goes on.
  EXPECT_EQ(run.status, 2);
  for (const char* line :
       {"pref saveCoins = 16777216\n", "pref odd = 16777216\n", "pref saveLang = \"launched now\"\n",
        "pref Comp_1_ep1 = 3\n", "pref missing = absent\n", "the type is int, float or string"}) {
    EXPECT_NE(run.output.find(line), std::string::npos) << line << " not in\n" << run.output;
  }
  std::filesystem::remove_all(dir);
  std::filesystem::remove(script);
}

}  // namespace
}  // namespace qv::testing
