// The ball's own cost per physics step: the tilt reader and the controller
// (and a magnet holding the ball), and for scale a whole engine step of a
// ball rolling on a floor with Bullet underneath.

#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/time/time.h"
#include "game/control/accelerometer.h"
#include "game/control/blob_shadow.h"
#include "game/control/controller.h"
#include "game/control/joystick.h"
#include "game/control/magnet.h"
#include "tools/bench/bench_ball_world.h"

namespace qv {
namespace {

// A floor, a camera and the ball with everything the level frame gives it.
struct BallWorld {
  BallWorld() {
    Log::SetEcho(false);
    engine.AddSystem<PhysicsWorld>();
    InputSystem& input = engine.AddSystem<InputSystem>(engine);
    input.scripted().Tilt({0.3f, -0.8f, -0.5f});

    body = &AddFloorCameraAndBall(engine, 400);
    GameObject& ball = body->gameObject();
    reader = ball.AddComponent<Accelerometer>();
    controller = ball.AddComponent<Controller>();
    engine.CreateObject("BlobShadow", &ball.transform()).AddComponent<BlobShadow>();

    GameObject& stickObject = engine.CreateObject("Joystick");
    stick = stickObject.AddComponent<Joystick>();
    stick->inputVector = {0.2f, 0.9f};
    controller->joystick = stick;
    engine.Frame(1.0 / 60.0);
  }

  Engine engine;
  Rigidbody* body = nullptr;
  Accelerometer* reader = nullptr;
  Controller* controller = nullptr;
  Joystick* stick = nullptr;
};

void BallComponentsPhysicsStep(benchmark::State& state) {
  BallWorld world;
  world.controller->control = static_cast<int>(state.range(0));
  for (auto _ : state) {
    world.reader->PhysicsStep();
    world.controller->PhysicsStep();
    benchmark::DoNotOptimize(world.controller->move);
  }
  state.SetLabel(state.range(0) == Controller::tiltControl ? "tilt" : "joystick");
}
BENCHMARK(BallComponentsPhysicsStep)->Arg(Controller::tiltControl)->Arg(Controller::joystickControl)->Unit(benchmark::kNanosecond);

void MagnetHoldingTheBall(benchmark::State& state) {
  BallWorld world;
  GameObject& object = world.engine.CreateObject("Magnet");
  object.transform().SetPosition({1, 0.5f, 0});
  Magnet& magnet = *object.AddComponent<Magnet>();
  Collider& ball = *world.body->GetComponent<SphereCollider>();
  for (auto _ : state) {
    magnet.OnTriggerStay(ball);
    benchmark::DoNotOptimize(magnet.force2);
  }
}
BENCHMARK(MagnetHoldingTheBall)->Unit(benchmark::kNanosecond);

// One frame with exactly one physics step: the ball's components, Bullet,
// the contact notifications and the shadow's late step.
void RollingBallEngineStep(benchmark::State& state) {
  BallWorld world;
  world.controller->control = Controller::joystickControl;
  int frames = 0;
  for (auto _ : state) {
    world.engine.Frame(TimeState::fixedDeltaTime);
    // Keep the ball on the floor however long the run.
    if (++frames % 1000 == 0) {
      state.PauseTiming();
      world.body->transform().SetPosition({0, BallFeel::radius, 0});
      world.body->SetVelocity({0, 0, 0});
      state.ResumeTiming();
    }
  }
}
BENCHMARK(RollingBallEngineStep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qv

BENCHMARK_MAIN();
