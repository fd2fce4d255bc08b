#include "engine/physics/contact_tracker.h"

#include <algorithm>
#include <utility>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"

namespace qv {
namespace {

Contact Flipped(const Contact& contact) {
  Contact flipped = contact;
  flipped.relativeVelocity = -contact.relativeVelocity;
  for (std::size_t i = 0; i < flipped.pointCount; ++i) flipped.points[i].normal = -contact.points[i].normal;
  return flipped;
}

}  // namespace

std::uint64_t ContactTracker::Key(const Collider& a, const Collider& b) {
  return (static_cast<std::uint64_t>(a.Id().index) << 32) | b.Id().index;
}

void ContactTracker::BeginStep() {
  for (auto& [key, pair] : pairs_) pair.seen = false;
}

void ContactTracker::Report(Collider& first, Collider& second, bool trigger, const Contact& seenFromFirst) {
  // One entry per pair whichever way round Bullet reports it.
  const bool swap = first.Id().index > second.Id().index;
  Collider& a = swap ? second : first;
  Collider& b = swap ? first : second;
  Contact contact = swap ? Flipped(seenFromFirst) : seenFromFirst;
  auto [it, added] = pairs_.try_emplace(Key(a, b));
  Pair& pair = it->second;
  pair.seen = true;
  pair.ownerA = a.attachedRigidbody();
  pair.ownerB = b.attachedRigidbody();
  if (added) {
    pair.a = &a;
    pair.b = &b;
    pair.trigger = trigger;
  } else {
    contact.relativeVelocity = pair.contact.relativeVelocity;
  }
  pair.contact = contact;
  events_.push_back({added ? Phase::Enter : Phase::Stay, pair.trigger, pair.a, pair.b, pair.ownerA, pair.ownerB,
                     contact, it->first});
}

void ContactTracker::EndStep() {
  // The pairs are kept in hash order, which differs between C++ libraries;
  // the exits go out in the order of their keys, the same everywhere.
  std::vector<std::uint64_t> ended;
  for (const auto& [key, pair] : pairs_) {
    if (!pair.seen) ended.push_back(key);
  }
  std::sort(ended.begin(), ended.end());
  for (const std::uint64_t key : ended) {
    const auto it = pairs_.find(key);
    const Pair& pair = it->second;
    events_.push_back({Phase::Exit, pair.trigger, pair.a, pair.b, pair.ownerA, pair.ownerB, pair.contact, key,
                       pair.toldA, pair.toldB});
    pairs_.erase(it);
  }
}

void ContactTracker::ColliderStopped(Collider& collider, Handle<Rigidbody> owner, bool notify) {
  std::vector<Event> ended;
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    const Pair& pair = it->second;
    const bool isA = pair.a.Get() == &collider;
    if (!isA && pair.b.Get() != &collider) {
      ++it;
      continue;
    }
    if (notify) {
      // The stopped collider goes first; only the other side hears of it.
      ended.push_back({Phase::Exit, pair.trigger, &collider, isA ? pair.b : pair.a, owner,
                       isA ? pair.ownerB : pair.ownerA, isA ? pair.contact : Flipped(pair.contact), it->first, false,
                       isA ? pair.toldB : pair.toldA});
    }
    it = pairs_.erase(it);
  }
  // In the order of their keys, not of the hash table.
  std::sort(ended.begin(), ended.end(), [](const Event& x, const Event& y) { return x.key < y.key; });
  // Now, not queued: a collider destroyed at once would be gone by then.
  for (const Event& exit : ended) Deliver(exit);
}

void ContactTracker::Dispatch() {
  if (dispatching_) return;
  dispatching_ = true;
  // Callbacks may stop colliders, which adds events: index, do not iterate.
  for (std::size_t i = 0; i < events_.size(); ++i) {
    const Event event = events_[i];
    Deliver(event);
  }
  events_.clear();
  dispatching_ = false;
}

void ContactTracker::Deliver(const Event& event) {
  Collider* a = event.a.Get();
  Collider* b = event.b.Get();
  if (!a || !b) return;
  const bool entering = event.phase != Phase::Exit;
  if (event.tellA) {
    if (entering) MarkTold(event.key, true);
    DeliverSide(event, *a, event.ownerA.Get(), *b, event.ownerB.Get(), event.contact);
  }
  // The first side's callbacks may have removed either collider.
  if (!event.tellB || !event.b.Get() || !event.a.Get()) return;
  // If a's callbacks took a out of the world, b still hears the whole story.
  const bool endedMeanwhile = entering && !pairs_.contains(event.key);
  if (entering) MarkTold(event.key, false);
  const Contact fromB = Flipped(event.contact);
  DeliverSide(event, *b, event.ownerB.Get(), *a, event.ownerA.Get(), fromB);
  if (!endedMeanwhile || !event.b.Get() || !event.a.Get()) return;
  Event exit = event;
  exit.phase = Phase::Exit;
  DeliverSide(exit, *b, event.ownerB.Get(), *a, event.ownerA.Get(), fromB);
}

void ContactTracker::MarkTold(std::uint64_t key, bool sideA) {
  auto it = pairs_.find(key);
  if (it == pairs_.end()) return;
  (sideA ? it->second.toldA : it->second.toldB) = true;
}

void ContactTracker::DeliverSide(const Event& event, Collider& self, Rigidbody* selfOwner, Collider& other,
                                 Rigidbody* otherOwner, Contact contact) {
  contact.collider = &other;
  contact.rigidbody = otherOwner;
  contact.thisCollider = &self;
  Handle<GameObject> body = selfOwner ? &selfOwner->gameObject() : nullptr;
  Handle<Collider> otherHandle(&other);
  Notify(self.gameObject(), event, other, contact);
  // A collider on a child object also reports to the object of its body.
  GameObject* bodyObject = body.Get();
  if (bodyObject && bodyObject != &self.gameObject() && otherHandle) Notify(*bodyObject, event, other, contact);
}

void ContactTracker::Notify(GameObject& object, const Event& event, Collider& other, const Contact& contact) {
  if (!object.activeInHierarchy() || object.IsDestroyed()) return;
  Handle<GameObject> target(&object);
  Handle<Collider> otherHandle(&other);
  // Only the behaviours that listen: the others' callbacks are Behaviour's
  // own empty ones, found so on their first call.
  std::uint16_t idle = 0;
  switch (event.phase) {
    case Phase::Enter:
      idle = event.trigger ? Behaviour::idleTriggerEnter : Behaviour::idleContactEnter;
      break;
    case Phase::Stay:
      idle = event.trigger ? Behaviour::idleTriggerStay : Behaviour::idleContactStay;
      break;
    case Phase::Exit:
      idle = event.trigger ? Behaviour::idleTriggerExit : Behaviour::idleContactExit;
      break;
  }
  recipients_.clear();
  for (const auto& component : object.components()) {
    Behaviour* behaviour = component->AsBehaviour();
    if (behaviour && !behaviour->IsIdle(idle)) recipients_.emplace_back(behaviour);
  }
  if (recipients_.empty()) return;
  auto recipients = std::move(recipients_);
  recipients_.clear();
  for (const Handle<Behaviour>& handle : recipients) {
    Behaviour* behaviour = handle.Get();
    if (!behaviour) continue;
    // Each callback may destroy or deactivate this object or the other.
    if (!target || !target->activeInHierarchy() || !otherHandle) break;
    switch (event.phase) {
      case Phase::Enter:
        event.trigger ? behaviour->OnTriggerEnter(other) : behaviour->OnContactEnter(contact);
        break;
      case Phase::Stay:
        event.trigger ? behaviour->OnTriggerStay(other) : behaviour->OnContactStay(contact);
        break;
      case Phase::Exit:
        event.trigger ? behaviour->OnTriggerExit(other) : behaviour->OnContactExit(contact);
        break;
    }
  }
  recipients_ = std::move(recipients);
}

}  // namespace qv
