/*
 * Rolls a barrel between two points with two coroutines that start each other, each making one
 * trip and waiting until it is over. Start has to record both ends before the first trip, since
 * the trips read them.
 */
#include "game/mechanisms/rolling_barrel.h"

#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"

namespace qv {

void RollingBarrel::DeclareFields(FieldList& fields) {
  fields.Add("barrelB", barrelB);
  fields.Add("positionA", positionA);
  fields.Add("positionB", positionB);
  fields.Add("timer", timer);
  fields.Add("rotate", rotate);
}

bool RollingBarrel::Validate(std::string& field, std::string& reason) const {
  if (!barrelB) {
    field = "barrelB";
    reason = "must name the marker of the far end";
  } else if (timer <= 0) {
    field = "timer";
    reason = "must be above 0 seconds";
  }
  // Success is judged by the field name still being empty, so the caller must pass it in empty.
  return field.empty();
}

void RollingBarrel::Start() {
  positionA = transform().position();
  GameObject* marker = barrelB.Get();
  // With no marker both ends are the same point, and the barrel spins where it stands.
  positionB = marker ? marker->transform().position() : positionA;
  StartSequence(PosA());
  if (marker) marker->SetActive(false);
}

void RollingBarrel::Trip(const Vec3& target) {
  TweenPosition(transform(), target, timer).SetEase(Ease::InOutSine);
  // The end angle about x is absolute; y and z are read at the start of each trip and passed back
  // as targets, so only the roll is given a new value.
  const Vec3 angles = transform().localEulerAngles();
  TweenLocalEulerAngles(transform(), {rotate, angles.y, angles.z}, timer).SetEase(Ease::InOutSine);
}

Sequence RollingBarrel::PosA() {
  Trip(positionB);
  co_await WaitForSeconds(timer);
  StartSequence(PosB());
}

Sequence RollingBarrel::PosB() {
  Trip(positionA);
  co_await WaitForSeconds(timer);
  StartSequence(PosA());
}

}  // namespace qv
