// Cost of one physics step (world step plus notifications) for a ball
// rolling round a course of 300 static pieces, past 30 triggers, with 10
// kinematic platforms moving beside it.

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace qv {
namespace {

constexpr int tilesAcross = 15;
constexpr int tilesAlong = 20;  // 300 pieces of road
constexpr float tile = 4;
constexpr float circle = 20;    // the ball's path round the middle
constexpr float speed = 8;

// Counts what the ball hears, as a game's ball would react to it.
class Listener : public Behaviour {
  QV_COMPONENT("Listener")
 public:
  void OnTriggerEnter(Collider&) override { ++events; }
  void OnTriggerExit(Collider&) override { ++events; }
  void OnContactStay(const Contact&) override { ++events; }
  long events = 0;
};

struct Course {
  explicit Course(Engine& engine) : world(engine.AddSystem<PhysicsWorld>()) {
    for (int i = 0; i < tilesAcross; ++i) {
      for (int j = 0; j < tilesAlong; ++j) {
        GameObject& piece = engine.CreateObject("Road");
        piece.transform().SetPosition({(i - tilesAcross / 2) * tile, -0.25f, (j - tilesAlong / 2) * tile});
        piece.AddComponent<BoxCollider>()->size = {tile, 0.5f, tile};
      }
    }
    for (int k = 0; k < 30; ++k) {
      const float a = 2 * Pi * static_cast<float>(k) / 30;
      GameObject& gate = engine.CreateObject("Gate");
      gate.transform().SetPosition({circle * std::cos(a), 0.5f, circle * std::sin(a)});
      auto* box = gate.AddComponent<BoxCollider>();
      box->size = {1, 1, 1};
      box->isTrigger = true;
    }
    for (int k = 0; k < 10; ++k) {
      GameObject& platform = engine.CreateObject("Platform");
      platform.transform().SetPosition({-24.0f + 5.0f * static_cast<float>(k), 3, 30});
      platform.AddComponent<BoxCollider>()->size = {3, 0.3f, 3};
      platform.AddComponent<Rigidbody>()->isKinematic = true;
      platforms.push_back(&platform.transform());
    }
    GameObject& ballObject = engine.CreateObject("Ball");
    ballObject.transform().SetPosition({circle, 0.25f, 0});
    ballObject.AddComponent<SphereCollider>()->radius = 0.25f;
    listener = ballObject.AddComponent<Listener>();
    ball = ballObject.AddComponent<Rigidbody>();
    ball->velocity = {0, 0, speed};
    ball->maxAngularVelocity = 50;
  }

  void Step() {
    ++steps;
    const float t = static_cast<float>(steps) * TimeState::fixedDeltaTime;
    for (std::size_t k = 0; k < platforms.size(); ++k) {
      Vec3 p = platforms[k]->position();
      p.y = 3 + std::sin(t + static_cast<float>(k));
      platforms[k]->SetPosition(p);
    }
    // Steering, as a controller would: along the circle at an even speed.
    const Vec3 at = ball->transform().position();
    const Vec3 outwards = glm::normalize(Vec3(at.x, 0, at.z));
    const Vec3 along(-outwards.z, 0, outwards.x);
    const float drift = glm::length(Vec3(at.x, 0, at.z)) - circle;
    ball->velocity = along * speed - outwards * drift + Vec3(0, ball->velocity.y, 0);
    world.PhysicsStep(TimeState::fixedDeltaTime);
  }

  PhysicsWorld& world;
  std::vector<Transform*> platforms;
  Rigidbody* ball = nullptr;
  Listener* listener = nullptr;
  long steps = 0;
};

void PhysicsStepOnACourse(benchmark::State& state) {
  Log::SetEcho(false);
  Engine engine;
  Course course(engine);
  for (int i = 0; i < 100; ++i) course.Step();  // bodies built, ball rolling
  for (auto _ : state) course.Step();
  state.counters["ball_radius_from_middle"] = glm::length(Vec3(course.ball->transform().position().x, 0,
                                                               course.ball->transform().position().z));
  state.counters["notifications"] = static_cast<double>(course.listener->events);
}
// One iteration is one physics step: the time column reads µs per step.
BENCHMARK(PhysicsStepOnACourse)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qv

BENCHMARK_MAIN();
