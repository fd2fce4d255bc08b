#include "game/core/time_count.h"

#include "engine/time/time.h"

namespace qv {

Handle<TimeCount> TimeCount::instance;

void TimeCount::DeclareFields(FieldList& fields) {
  fields.Add("seconds", seconds);
  fields.Add("secondInterval", secondInterval);
}

void TimeCount::OnCreate() {
  if (!instance) instance = this;
}

void TimeCount::PhysicsStep() {
  ++countedSteps;
  secondInterval += Time::deltaTime();
  // At most one second per step, so the count never jumps.
  if (secondInterval > static_cast<float>(seconds + 1)) seconds += 1;
}

void TimeCount::AddSecond() { seconds += 1; }

}  // namespace qv
