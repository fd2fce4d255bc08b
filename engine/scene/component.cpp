/*
 * Passes a behaviour's requests on to the engine of its object: enabled changes to the engine
 * itself, sequences and delayed calls to its schedulers, where Id() marks whose they are. The way
 * there leads through gameObject_, which is null until the component is attached, so a constructor
 * must not make these requests.
 */
#include "engine/scene/component.h"

#include "engine/core/engine.h"

namespace qv {

Transform& Component::transform() const { return gameObject_->transform(); }

void Behaviour::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  gameObject().engine().BehaviourEnabledChanged(*this);
}

bool Behaviour::IsActiveAndEnabled() const { return enabled_ && live_; }

SequenceId Behaviour::StartSequence(Sequence sequence) {
  // The empty id returned here has value 0, which StopSequence ignores, so a caller may keep and
  // stop it unchecked.
  if (!gameObject().activeInHierarchy() || gameObject().IsDestroyed()) return {};
  return {gameObject().engine().sequences().Start(Id(), std::move(sequence))};
}

void Behaviour::StopSequence(SequenceId id) {
  if (id) gameObject().engine().sequences().Stop(id.value);
}

void Behaviour::StopAllSequences() { gameObject().engine().sequences().StopAllOf(Id()); }

void Behaviour::ScheduleCall(const CallKey& key, std::function<void()> call, float delay, float period) {
  gameObject().engine().calls().Schedule(Id(), key, std::move(call), delay, period);
}

void Behaviour::CancelCalls(const CallKey* key) { gameObject().engine().calls().Cancel(Id(), key); }

bool Behaviour::HasCalls(const CallKey* key) const { return gameObject().engine().calls().Has(Id(), key); }

}  // namespace qv
