#pragma once
// Generation-checked identities for engine objects (scene objects and
// components). A handle keeps an id, never a pointer, so it reads empty once
// its target is destroyed, whoever destroyed it.

#include <cstdint>
#include <vector>

namespace qv {

class Object;

struct ObjectId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  bool IsNull() const { return generation == 0; }
  bool operator==(const ObjectId&) const = default;
};

class ObjectRegistry {
 public:
  static ObjectId Register(Object* object);
  static void Unregister(ObjectId id);
  // Inline: every handle read comes here.
  static Object* Resolve(ObjectId id) {
    const std::vector<Slot>& slots = Slots();
    if (id.index == 0 || id.index >= slots.size()) return nullptr;
    const Slot& slot = slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
  }
  // Slots ever made (they are reused, never given back) and objects alive.
  static std::size_t SlotCount();
  static std::size_t LiveCount();

 private:
  struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 0;
  };
  static std::vector<Slot>& Slots() {
    // Slot 0 is never used, so that a zero id is always empty.
    static std::vector<Slot> slots(1);
    return slots;
  }
  static std::vector<std::uint32_t>& FreeSlots();
};

// Base of everything a handle can point at. Not copyable: its id names it.
class Object {
 public:
  Object() : id_(ObjectRegistry::Register(this)) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { ObjectRegistry::Unregister(id_); }
  ObjectId Id() const { return id_; }

 private:
  ObjectId id_;
};

// Weak reference to an object of type T (a scene object or a component).
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(T* target) : id_(target ? target->Id() : ObjectId{}) {}  // NOLINT: implicit on purpose
  explicit Handle(ObjectId id) : id_(id) {}

  T* Get() const { return static_cast<T*>(ObjectRegistry::Resolve(id_)); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  ObjectId Id() const { return id_; }
  void Reset() { id_ = {}; }
  bool operator==(const Handle& other) const { return id_ == other.id_; }

 private:
  ObjectId id_;
};

}  // namespace qv
