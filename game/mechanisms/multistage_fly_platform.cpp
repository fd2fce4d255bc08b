/*
 * Moves a platform through its stages with two coroutines that hand over to each other: one rests,
 * travels and waits for a single trip, then starts the next trip and ends. Stage positions are
 * taken once on creation, so later changes to the markers have no effect. Enabling begins the
 * chain at stage 1, and disabling breaks it and puts the platform back at the start. With three
 * stages the order of arrival is 1, 2, 1, 0, 1 and so on.
 */
#include "game/mechanisms/multistage_fly_platform.h"

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"

namespace qv {
namespace {

constexpr std::size_t minimumStages = 2;

}  // namespace

void MultistageFlyPlatform::DeclareFields(FieldList& fields) {
  fields.Add("platforms", platforms);
  fields.Add("positions", positions);
  fields.Add("timerFront", timerFront);
  fields.Add("timerBack", timerBack);
  fields.Add("pauseTimer", pauseTimer);
  fields.AddEnum("EaseType", EaseType, AnimationTypeNames());
}

bool MultistageFlyPlatform::Validate(std::string& field, std::string& reason) const {
  const std::size_t stages = platforms.size();
  if (stages < minimumStages) {
    field = "platforms";
    reason =
        "lists " + std::to_string(stages) + " stage(s); a platform needs its start and at least one marker";
    return false;
  }
  for (std::size_t i = 0; i < stages; ++i) {
    if (platforms[i]) continue;
    field = "platforms";
    reason = "entry " + std::to_string(i) + " names no object";
    return false;
  }
  // Each timing list is indexed by stage number, so a short one would leave a stage without a
  // time. Longer lists pass, and their extra entries are not read.
  const std::pair<const char*, const std::vector<float>*> lists[] = {
      {"timerFront", &timerFront}, {"timerBack", &timerBack}, {"pauseTimer", &pauseTimer}};
  for (const auto& [name, list] : lists) {
    if (list->size() >= stages) continue;
    field = name;
    reason = "has " + std::to_string(list->size()) + " entries for " + std::to_string(stages) +
             " stages; give one per stage";
    return false;
  }
  return true;
}

void MultistageFlyPlatform::OnCreate() {
  // Values loaded for this field are discarded; the stages themselves decide the positions.
  positions.clear();
  present_.clear();
  for (std::size_t i = 0; i < platforms.size(); ++i) {
    GameObject* stage = platforms[i].Get();
    present_.push_back(stage != nullptr);
    // A missing marker still gets an entry, the platform's own position, so that indices stay in
    // step with the stage list. The flag pushed above keeps that filler from being used as a
    // destination.
    positions.push_back(stage ? stage->transform().position() : transform().position());
    // Entry 0 stays visible, and so does this object if it is listed again as a later stage,
    // because hiding it would switch off the platform itself.
    if (stage && i > 0 && stage != &gameObject()) stage->SetActive(false);
  }
}

void MultistageFlyPlatform::OnEnable() { StartSequence(FrontPos(1)); }

void MultistageFlyPlatform::OnDisable() {
  // The sequences and the tween of the current trip are stopped before the platform is put back;
  // either could otherwise move it away again.
  StopAllSequences();
  KillTweens(transform());
  if (!positions.empty()) transform().SetPosition(positions[0]);
}

bool MultistageFlyPlatform::HasStage(std::size_t stage, const std::vector<float>& trips) const {
  return stage < present_.size() && present_[stage] && stage < trips.size() && stage < pauseTimer.size();
}

// Runs one trip out. It is first called with stage 1 and only counts up, so the stage - 1 below
// cannot wrap around zero.
Sequence MultistageFlyPlatform::FrontPos(std::size_t stage) {
  if (!HasStage(stage, timerFront)) co_return;
  co_await WaitForSeconds(pauseTimer[stage]);
  Travel(transform(), positions[stage], timerFront[stage], EaseType);
  // The tween runs on its own, so this wait, equal to its length, keeps the next trip from
  // starting early. It also holds the timing when the easing type gives no tween.
  co_await WaitForSeconds(timerFront[stage]);
  if (stage + 1 < platforms.size()) {
    StartSequence(FrontPos(stage + 1));
  } else {
    // The last stage has been reached, so the way back begins at the one before it: with four
    // stages, the trip to 3 is followed by one to 2.
    StartSequence(BackPos(stage - 1));
  }
}

Sequence MultistageFlyPlatform::BackPos(std::size_t stage) {
  if (!HasStage(stage, timerBack)) co_return;
  co_await WaitForSeconds(pauseTimer[stage]);
  Travel(transform(), positions[stage], timerBack[stage], EaseType);
  co_await WaitForSeconds(timerBack[stage]);
  // Stage 0 is a destination too; only after arriving there does the platform turn round and head
  // for stage 1.
  if (stage >= 1) {
    StartSequence(BackPos(stage - 1));
  } else {
    StartSequence(FrontPos(1));
  }
}

void MultistageFlyPlatform::OnTriggerStay(Collider& other) {
  if (IsRider(other)) CarryRider(transform(), other);
}

void MultistageFlyPlatform::OnTriggerExit(Collider& other) {
  if (IsRider(other)) DropRider(other);
}

}  // namespace qv
