// What recording a run costs: the recorder's share of a physics step (the
// controller telling it what it read, the step's pose, the frame's length),
// the controller's whole step with and without a recording, and the bytes
// and coding time of level 1 played from the menu to the basket, its size
// scaled to ninety seconds. Goals: under 5 µs a step, under 100 KB for 90 s.

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "app/command_line.h"
#include "app/game_setup.h"
#include "app/headless_host.h"
#include "app/render_setup.h"
#include "engine/audio/audio_output.h"
#include "engine/console/console.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/time/time.h"
#include "game/control/controller.h"
#include "game/control/joystick.h"
#include "game/core/run_record.h"
#include "game/core/run_recorder.h"
#include "game/core/time_count.h"
#include "tools/bench/bench_ball_world.h"

namespace qv {
namespace {

constexpr double frameLength = 1.0 / 60.0;
constexpr int ninetySecondsOfSteps = static_cast<int>(90 / TimeState::fixedDeltaTime);

// A floor, a camera, a joystick-steered ball and a running level timer,
// with the run recorder watching them as it watches a level's.
struct RecordedWorld {
  RecordedWorld() {
    Log::SetEcho(false);
    engine.AddSystem<PhysicsWorld>();
    engine.AddSystem<InputSystem>(engine);

    body = &AddFloorCameraAndBall(engine, 4000);
    GameObject& ball = body->gameObject();
    controller = ball.AddComponent<Controller>();
    stick = engine.CreateObject("Joystick").AddComponent<Joystick>();
    controller->joystick = stick;
    controller->control = Controller::joystickControl;

    timer = engine.CreateObject("RunController").AddComponent<TimeCount>();
    recorder = &RunRecorder::For(engine);
    engine.Frame(frameLength);
    StartRecording();
  }

  void StartRecording() {
    recorder->RecordNextScene(1, 0, false);
    recorder->SceneLoaded("Level_1");
    recorder->Watch(body->transform(), *timer);
  }

  // Steering that never settles: the stick sweeps round and back.
  void Steer(int step) {
    const float t = static_cast<float>(step) * TimeState::fixedDeltaTime;
    stick->inputVector = {0.8f * std::sin(t * 0.7f), 0.6f + 0.4f * std::cos(t * 1.3f)};
  }

  Engine engine;
  Rigidbody* body = nullptr;
  Controller* controller = nullptr;
  Joystick* stick = nullptr;
  TimeCount* timer = nullptr;
  RunRecorder* recorder = nullptr;
};

// The recorder's own work in one physics step, as a 60 Hz frame sees it:
// the steering noted, the pose kept, and every frame's length (5 frames to
// 6 steps at 50 steps a second).
void RecorderPerPhysicsStep(benchmark::State& state) {
  RecordedWorld world;
  Steering steering;
  steering.steered = true;
  steering.moveSpeed = 1;
  int step = 0;
  for (auto _ : state) {
    steering.h = static_cast<float>(step % 97) * 0.01f;
    steering.v = static_cast<float>(step % 89) * 0.01f;
    steering.cameraX = static_cast<float>(step % 360);
    world.recorder->Steered(steering);
    world.recorder->PhysicsStep(TimeState::fixedDeltaTime);
    if (step % 6 != 5) world.recorder->EndFrame();
    // A run is over after ninety seconds; the next one starts afresh.
    if (++step == ninetySecondsOfSteps) {
      state.PauseTiming();
      step = 0;
      world.StartRecording();
      state.ResumeTiming();
    }
  }
  state.counters["steps"] = static_cast<double>(world.recorder->current().steps.size());
}
BENCHMARK(RecorderPerPhysicsStep)->Unit(benchmark::kNanosecond);

// The ball's controller step, which reads the camera's orbit for the record
// when a run is recorded; arg 1 records, arg 0 does not.
void ControllerStepRecordedOrNot(benchmark::State& state) {
  RecordedWorld world;
  const bool recording = state.range(0) != 0;
  if (!recording) world.recorder->SceneLoaded("Menu");
  int step = 0;
  for (auto _ : state) {
    world.Steer(step);
    world.controller->PhysicsStep();
    world.recorder->PhysicsStep(TimeState::fixedDeltaTime);
    if (++step == ninetySecondsOfSteps) {
      state.PauseTiming();
      step = 0;
      if (recording) world.StartRecording();
      state.ResumeTiming();
    }
  }
  state.SetLabel(recording ? "recorded" : "not recorded");
}
BENCHMARK(ControllerStepRecordedOrNot)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

// Level 1 as a player plays it, recorded: the game set up as the headless
// host sets it up, driven from the menu to the basket by the console
// scenario whose tilts were recorded from a steering player; the run the
// finish kept, and its size scaled to ninety seconds of play.
RunRecord LevelOnePlayed() {
  Log::SetEcho(false);
  std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-bench-XXXXXX").string();
  const std::filesystem::path data = mkdtemp(pattern.data());
  RunRecord run;
  {
    Engine engine;
    InstallAudio(engine, AudioOutput::Silent);
    CommandLine options;
    options.headless = true;
    options.dataDir = data.string();
    std::string error;
    if (!SetUpGame(engine, options, error)) throw std::runtime_error(error);
    SetUpRendering(engine);
    std::ostringstream out;
    std::ostringstream err;
    Console console(engine, out, err);
    RegisterConsoleCommands(console);
    // From the source tree, not beside __FILE__: the compiler cache may make that path relative.
    std::ifstream script(std::filesystem::path(QV_SOURCE_DIR) / "tests/scenarios/level_1_to_the_basket.txt");
    if (!script) throw std::runtime_error("the level 1 scenario cannot be read from " QV_SOURCE_DIR);
    if (console.Run(script, "level_1_to_the_basket.txt") != 0) throw std::runtime_error(err.str());
    const std::optional<RunRecord>& finished = RunRecorder::For(engine).lastFinished();
    if (!finished) throw std::runtime_error("level 1 was not finished: " + err.str());
    run = *finished;
  }
  std::error_code ignored;
  std::filesystem::remove_all(data, ignored);
  return run;
}

const RunRecord& LevelOne() {
  static const RunRecord run = LevelOnePlayed();
  return run;
}

void EncodeLevelOneRun(benchmark::State& state) {
  const RunRecord& run = LevelOne();
  EncodedRun encoded;
  for (auto _ : state) {
    encoded = Encode(run);
    benchmark::DoNotOptimize(encoded.path.data());
  }
  const double bytes = static_cast<double>(encoded.inputs.size() + encoded.path.size());
  const double seconds = run.Seconds();
  state.counters["run_s"] = seconds;
  state.counters["steps"] = static_cast<double>(run.steps.size());
  state.counters["inputs_KB"] = static_cast<double>(encoded.inputs.size()) / 1024;
  state.counters["path_KB"] = static_cast<double>(encoded.path.size()) / 1024;
  state.counters["KB_per_90s"] = bytes / 1024 * 90 / seconds;
  state.counters["goal_KB"] = 100;
}
BENCHMARK(EncodeLevelOneRun)->Unit(benchmark::kMicrosecond);

void DecodeLevelOneRun(benchmark::State& state) {
  const EncodedRun encoded = Encode(LevelOne());
  for (auto _ : state) {
    RunRecord back;
    Decode(encoded, back);
    benchmark::DoNotOptimize(back.steps.data());
  }
}
BENCHMARK(DecodeLevelOneRun)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qv

BENCHMARK_MAIN();
