#pragma once
// Course mechanisms in a real engine with physics: helpers to build platforms
// and riders directly (fields set inside a build batch, as a level load does)
// and to run virtual time up to a moment of scaled time.

#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/transform.h"
#include "support/engine_fixture.h"

namespace qv::testing {

class MechanismTest : public EngineTest {
 protected:
  MechanismTest() { engine->AddSystem<PhysicsWorld>(); }

  // Runs `build` inside a batch, so that components see their fields set
  // before their first callback.
  void Build(const std::function<void()>& build) {
    engine->BeginBatch();
    build();
    engine->EndBatch();
  }

  GameObject& Empty(const std::string& name, const Vec3& at) {
    GameObject& object = engine->CreateObject(name);
    object.transform().SetPosition(at);
    return object;
  }

  // A kinematic deck 3 × 0.3 × 3 with a trigger volume above it, where riders stand.
  template <class Platform>
  Platform& MovingPlatform(const std::string& name, const Vec3& at) {
    GameObject& deck = Empty(name, at);
    deck.SetTag("Platform");
    deck.AddComponent<Rigidbody>()->isKinematic = true;
    deck.AddComponent<BoxCollider>()->size = {3, 0.3f, 3};
    GameObject& zone = engine->CreateObject(name + "Zone", &deck.transform());
    zone.transform().SetLocalPosition({0, 0.55f, 0});
    auto* trigger = zone.AddComponent<BoxCollider>();
    trigger->size = {2.8f, 0.8f, 2.8f};
    trigger->isTrigger = true;
    return *deck.AddComponent<Platform>();
  }

  // A ball like the player's: radius 0.15, mass 1.
  GameObject& Ball(const std::string& name, const Vec3& at, const std::string& tag = "Player") {
    GameObject& ball = Empty(name, at);
    ball.SetTag(tag);
    ball.AddComponent<Rigidbody>();
    ball.AddComponent<SphereCollider>()->radius = 0.15f;
    return ball;
  }

  double Now() const { return engine->time().time; }
  // Frames of 1/60 s until scaled time has reached `seconds`.
  void RunUntil(double seconds) {
    while (Now() < seconds - 1e-6) engine->Frame(frameLength);
  }
};

}  // namespace qv::testing
