#pragma once
// Keeps the touching and overlapping collider pairs from one physics step to
// the next and turns changes into enter / stay / exit notifications. Events
// are collected during the step and delivered afterwards, never from inside
// Bullet. Owned by the physics world.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/physics/contact.h"
#include "engine/scene/object_registry.h"

namespace qv {

class Behaviour;
class Collider;
class GameObject;
class Rigidbody;

class ContactTracker {
 public:
  // Before the step's pairs are reported.
  void BeginStep();
  // A pair that touches (or overlaps, for triggers) in this step.
  // `contact` is seen from `a`: its collider fields are filled in here.
  void Report(Collider& a, Collider& b, bool trigger, const Contact& contact);
  // Pairs not reported since BeginStep end.
  void EndStep();
  // The collider has left the world: its pairs end and the other sides hear
  // of it now, while the collider is still there to be named.
  // `owner` is the body it belonged to; without `notify` the pairs just go.
  void ColliderStopped(Collider& collider, Handle<Rigidbody> owner, bool notify);
  // Delivers the collected events in order; callbacks may add more.
  void Dispatch();

  std::size_t PairCount() const { return pairs_.size(); }

 private:
  enum class Phase { Enter, Stay, Exit };
  struct Pair {
    Handle<Collider> a, b;
    Handle<Rigidbody> ownerA, ownerB;
    bool trigger = false;
    bool seen = false;
    bool toldA = false, toldB = false;  // each side has heard the enter
    Contact contact;  // from a's side
  };
  struct Event {
    Phase phase;
    bool trigger;
    Handle<Collider> a, b;
    Handle<Rigidbody> ownerA, ownerB;
    Contact contact;  // from a's side
    std::uint64_t key;
    // Who hears of it; an exit goes only to sides that heard the enter.
    bool tellA = true, tellB = true;
  };

  static std::uint64_t Key(const Collider& a, const Collider& b);
  void Deliver(const Event& event);
  void MarkTold(std::uint64_t key, bool sideA);
  void DeliverSide(const Event& event, Collider& self, Rigidbody* selfOwner, Collider& other, Rigidbody* otherOwner,
                   Contact contact);
  void Notify(GameObject& object, const Event& event, Collider& other, const Contact& contact);

  std::unordered_map<std::uint64_t, Pair> pairs_;
  std::vector<Event> events_;
  std::vector<Handle<Behaviour>> recipients_;
  bool dispatching_ = false;
};

}  // namespace qv
