#pragma once
// A fresh engine with a physics world, and quick ways to build the floors,
// balls and boxes the physics tests roll about.

#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/contact.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "support/engine_fixture.h"

namespace qv::testing {

class PhysicsTest : public EngineTest {
 protected:
  PhysicsTest() : world(engine->AddSystem<PhysicsWorld>()) {}

  // A static box whose top face lies at `top`.
  GameObject& Floor(const Vec3& top = {0, 0, 0}, const Vec3& size = {40, 1, 40}, std::string name = "Floor") {
    GameObject& floor = engine->CreateObject(std::move(name));
    floor.transform().SetPosition(top - Vec3(0, size.y / 2, 0));
    floor.AddComponent<BoxCollider>()->size = size;
    return floor;
  }

  Rigidbody& Ball(const Vec3& at, float radius = 0.25f, std::string name = "Ball") {
    GameObject& ball = engine->CreateObject(std::move(name));
    ball.transform().SetPosition(at);
    ball.AddComponent<SphereCollider>()->radius = radius;
    return *ball.AddComponent<Rigidbody>();
  }

  // A ball resting on a floor at y = 0 (settled for a moment).
  Rigidbody& RestingBall(float radius = 0.25f) {
    Rigidbody& ball = Ball({0, radius, 0}, radius);
    RunSeconds(0.2);
    return ball;
  }

  static Vec3 Position(const Rigidbody& body) { return body.transform().position(); }

  PhysicsWorld& world;
};

// Writes "<object>.<callback>:<other object>" for every trigger and contact
// notification its object receives, with the physics step it came in.
class NotificationLog : public Behaviour {
  QV_COMPONENT("NotificationLog")
 public:
  struct Entry {
    std::string what;
    std::uint64_t step;
    Contact contact;
  };
  explicit NotificationLog(std::vector<Entry>* journal) : journal_(journal) {}

  void OnTriggerEnter(Collider& other) override { Note("triggerEnter", other); }
  void OnTriggerStay(Collider& other) override { Note("triggerStay", other); }
  void OnTriggerExit(Collider& other) override { Note("triggerExit", other); }
  void OnContactEnter(const Contact& c) override { Note("contactEnter", *c.collider, c); }
  void OnContactStay(const Contact& c) override { Note("contactStay", *c.collider, c); }
  void OnContactExit(const Contact& c) override { Note("contactExit", *c.collider, c); }

 private:
  void Note(const std::string& what, Collider& other, const Contact& contact = {}) {
    journal_->push_back({gameObject().name() + "." + what + ":" + other.gameObject().name(),
                         gameObject().engine().time().physicsStepCount, contact});
  }
  std::vector<Entry>* journal_;
};

// Counts entries whose text is `what`.
inline int Count(const std::vector<NotificationLog::Entry>& journal, const std::string& what) {
  int n = 0;
  for (const auto& e : journal) n += e.what == what ? 1 : 0;
  return n;
}

// The entries without the repeated stays, in order; only those of the
// object named `of` when given.
inline std::vector<std::string> WithoutStays(const std::vector<NotificationLog::Entry>& journal,
                                             const std::string& of = {}) {
  std::vector<std::string> out;
  for (const auto& e : journal) {
    if (!of.empty() && e.what.rfind(of + ".", 0) != 0) continue;
    if (e.what.find("Stay") == std::string::npos) out.push_back(e.what);
  }
  return out;
}

}  // namespace qv::testing
