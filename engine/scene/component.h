#pragma once
// Components live on scene objects and are owned by them. Behaviours add the
// life-cycle callbacks, timed sequences and delayed calls the game is built on.

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>
#include <type_traits>

#include "engine/scene/fields.h"
#include "engine/scene/object_registry.h"

namespace qv {

class GameObject;
class Transform;
class Behaviour;
class Collider;
struct Contact;
class Sequence;
class Engine;

// Each concrete component names its type once; the name is what level files
// and the console use.
#define QV_COMPONENT(TypeNameLiteral)                                                      \
 public:                                                                                 \
  static constexpr std::string_view StaticTypeName() { return TypeNameLiteral; }         \
  std::string_view TypeName() const override { return TypeNameLiteral; }                \
                                                                                         \
 private:

class Component : public Object {
 public:
  ~Component() override = default;
  virtual std::string_view TypeName() const = 0;
  // Lists the public fields, once, for loading, printing and inspecting.
  virtual void DeclareFields(FieldList&) {}

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  // This component as a behaviour, or nullptr; cheaper than a dynamic_cast
  // where every contact asks it.
  Behaviour* AsBehaviour();
  bool IsBehaviour() const { return isBehaviour_; }

  // The first component of type T on this component's object, or nullptr.
  template <class T>
  T* GetComponent() const;

 private:
  friend class GameObject;
  friend class Behaviour;
  GameObject* gameObject_ = nullptr;
  bool isBehaviour_ = false;
};

// Identifies a member operation for delayed calls, so that it can be cancelled
// or queried by the same name later.
using CallKey = std::array<unsigned char, 16>;

template <class T>
CallKey MakeCallKey(void (T::*method)()) {
  static_assert(sizeof(method) <= sizeof(CallKey), "member pointer too large");
  CallKey key{};
  std::memcpy(key.data(), &method, sizeof(method));
  return key;
}

struct SequenceId {
  std::uint32_t value = 0;
  explicit operator bool() const { return value != 0; }
};

// A component with an enabled flag and the frame callbacks, in this order over
// its life: OnCreate (once, first time active), OnEnable, Start (once, before
// its first step), PhysicsStep / FrameStep / LateFrameStep while enabled and
// active, OnDisable, OnDestroy. Trigger, contact and focus notifications reach
// it whenever its object is active, enabled or not.
class Behaviour : public Component {
 public:
  Behaviour() { isBehaviour_ = true; }

  // Which of the callbacks have been found to be Behaviour's own empty ones.
  enum IdleCallback : std::uint16_t {
    idlePhysicsStep = 1 << 0,
    idleFrameStep = 1 << 1,
    idleLateFrameStep = 1 << 2,
    idleTriggerEnter = 1 << 3,
    idleTriggerStay = 1 << 4,
    idleTriggerExit = 1 << 5,
    idleContactEnter = 1 << 6,
    idleContactStay = 1 << 7,
    idleContactExit = 1 << 8,
  };
  bool IsIdle(std::uint16_t callbacks) const { return (idle_ & callbacks) == callbacks; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The steps and the notifications below that a behaviour does not
  // override note so when first called, and the engine stops calling them:
  // most behaviours take part in one step or none.
  virtual void PhysicsStep() { idle_ |= idlePhysicsStep; }
  virtual void FrameStep() { idle_ |= idleFrameStep; }
  virtual void LateFrameStep() { idle_ |= idleLateFrameStep; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  virtual void OnTriggerEnter(Collider&) { idle_ |= idleTriggerEnter; }
  virtual void OnTriggerStay(Collider&) { idle_ |= idleTriggerStay; }
  virtual void OnTriggerExit(Collider&) { idle_ |= idleTriggerExit; }
  virtual void OnContactEnter(const Contact&) { idle_ |= idleContactEnter; }
  virtual void OnContactStay(const Contact&) { idle_ |= idleContactStay; }
  virtual void OnContactExit(const Contact&) { idle_ |= idleContactExit; }
  virtual void OnFocus(bool /*hasFocus*/) {}
  // The screen took a new size (a window resized, a page turned); sent in
  // the input phase once the new size can be read.
  virtual void OnScreenResized() {}

  // Timed sequences. The first part runs at once, inside this call. Refused
  // (empty id) when the object is not active.
  SequenceId StartSequence(Sequence sequence);
  void StopSequence(SequenceId id);
  void StopAllSequences();

  // Delayed and repeating calls of member operations, in scaled time.
  template <class T>
  void Invoke(void (T::*method)(), float delay) {
    ScheduleCall(MakeCallKey(method), [this, method] { (static_cast<T*>(this)->*method)(); }, delay, -1);
  }
  template <class T>
  void InvokeRepeating(void (T::*method)(), float delay, float period) {
    ScheduleCall(MakeCallKey(method), [this, method] { (static_cast<T*>(this)->*method)(); }, delay, period);
  }
  template <class T>
  void CancelInvoke(void (T::*method)()) {
    const CallKey key = MakeCallKey(method);
    CancelCalls(&key);
  }
  void CancelInvoke() { CancelCalls(nullptr); }
  template <class T>
  bool IsInvoking(void (T::*method)()) const {
    const CallKey key = MakeCallKey(method);
    return HasCalls(&key);
  }
  bool IsInvoking() const { return HasCalls(nullptr); }

 private:
  friend class Engine;
  void ScheduleCall(const CallKey& key, std::function<void()> call, float delay, float period);
  void CancelCalls(const CallKey* key);
  bool HasCalls(const CallKey* key) const;

  bool enabled_ = true;
  // Engine bookkeeping.
  std::uint16_t idle_ = 0;  // the callbacks above found to do nothing
  bool created_ = false;
  bool live_ = false;  // OnEnable delivered and not yet matched by OnDisable
  bool started_ = false;
  bool startQueued_ = false;
  std::size_t slot_ = static_cast<std::size_t>(-1);
};

inline Behaviour* Component::AsBehaviour() { return isBehaviour_ ? static_cast<Behaviour*>(this) : nullptr; }

// The component (or nullptr) as a T, or nullptr. A T that is a behaviour is told from the
// other components (transforms, colliders, renderers) without a dynamic_cast,
// which compares type names on the way up the class tree.
template <class T>
T* ComponentAs(Component* component) {
  if constexpr (std::is_base_of_v<Behaviour, T>) {
    if (!component || !component->IsBehaviour()) return nullptr;
  }
  return dynamic_cast<T*>(component);
}
template <class T>
const T* ComponentAs(const Component* component) {
  return ComponentAs<T>(const_cast<Component*>(component));
}

template <class T>
T* Component::GetComponent() const {
  return ComponentAs<T>(
      FirstComponentWhere(*gameObject_, [](const Component* c) { return ComponentAs<T>(c) != nullptr; }));
}

}  // namespace qv
