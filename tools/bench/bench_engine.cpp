// The engine's own cost per frame: behaviours stepped and tweens advanced.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/tweens.h"

namespace qv {
namespace {

// A behaviour with a little work in each step, as game components have.
struct Spinner : Behaviour {
  QV_COMPONENT("Spinner")
 public:
  float angle = 0;
  void PhysicsStep() override { angle += 0.1f; }
  void FrameStep() override { transform().SetLocalEulerAngles({0, angle, 0}); }
};

void FrameWithObjectsAndTweens(benchmark::State& state) {
  Log::SetEcho(false);
  Engine engine;
  const int objects = static_cast<int>(state.range(0));
  const int tweens = static_cast<int>(state.range(1));
  for (int i = 0; i < objects; ++i) {
    std::string name = "o";
    name += std::to_string(i);
    GameObject& o = engine.CreateObject(std::move(name));
    o.AddComponent<Spinner>();
    if (i < tweens) {
      TweenLocalPosition(o.transform(), {static_cast<float>(i), 1, 0}, 2).SetLoops(-1, LoopType::Yoyo);
    }
  }
  for (auto _ : state) engine.Frame(1.0 / 60.0);
  state.counters["objects"] = objects;
  state.counters["tweens"] = tweens;
}
BENCHMARK(FrameWithObjectsAndTweens)->Args({2000, 1000})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qv

BENCHMARK_MAIN();
