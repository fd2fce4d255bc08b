/*
 * Moves the platform by two sequences that start each other, each resting, travelling and then
 * handing over. A round trip lasts twice the sum of pauseTimer and timer, 10 seconds with the
 * defaults of 2 and 3. OnCreate has to record both ends before OnEnable starts the first trip.
 * Riders are handled apart from this, by the trigger callbacks.
 */
#include "game/mechanisms/fly_platform.h"

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"

namespace qv {

void FlyPlatform::DeclareFields(FieldList& fields) {
  fields.Add("timer", timer);
  fields.Add("pauseTimer", pauseTimer);
  fields.Add("platformB", platformB);
  fields.Add("positionA", positionA);
  fields.Add("positionB", positionB);
  fields.AddEnum("EaseType", EaseType, AnimationTypeNames());
}

bool FlyPlatform::Validate(std::string& field, std::string& reason) const {
  if (platformB) return true;
  field = "platformB";
  reason = "is not set: name the marker of the far end";
  return false;
}

void FlyPlatform::OnCreate() {
  positionA = transform().position();
  if (GameObject* marker = platformB.Get()) {
    positionB = marker->transform().position();
    marker->SetActive(false);
  } else {
    // Without a far end the trips lead nowhere: the platform stays at A.
    positionB = positionA;
  }
}

void FlyPlatform::OnEnable() { StartSequence(GoPosB()); }

void FlyPlatform::OnDisable() {
  // The sequence and its tween go before the platform is put back; a tween left alive would carry
  // it away from A again.
  StopAllSequences();
  KillTweens(transform());
  transform().SetPosition(positionA);
}

Sequence FlyPlatform::GoPosB() {
  co_await WaitForSeconds(pauseTimer);
  Travel(transform(), positionB, timer, EaseType);
  co_await WaitForSeconds(timer);
  StartSequence(GoPosA());
}

Sequence FlyPlatform::GoPosA() {
  co_await WaitForSeconds(pauseTimer);
  Travel(transform(), positionA, timer, EaseType);
  co_await WaitForSeconds(timer);
  StartSequence(GoPosB());
}

void FlyPlatform::OnTriggerStay(Collider& other) {
  if (IsRider(other)) CarryRider(transform(), other);
}

void FlyPlatform::OnTriggerExit(Collider& other) {
  if (IsRider(other)) DropRider(other);
}

}  // namespace qv
