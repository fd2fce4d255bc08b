#pragma once
// A platform that travels through a list of stages: out through 1, 2 … n−1,
// back through n−2 … 0, and out again, resting before each trip. Entry 0 of
// `platforms` is its start; the others are markers, hidden on creation.
// Enabling starts travel from the start; disabling stops it and puts the
// platform back at stage 0 (white buttons do both). Carries riders like
// FlyPlatform.

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/sequence/sequence.h"
#include "game/mechanisms/platform_travel.h"
#include "game/scenes/load_check.h"

namespace qv {

class MultistageFlyPlatform : public Behaviour, public LoadCheck {
  QV_COMPONENT("MultistageFlyPlatform")
 public:
  using AnimationType = qv::AnimationType;

  void DeclareFields(FieldList& fields) override;
  bool Validate(std::string& field, std::string& reason) const override;
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  std::vector<Handle<GameObject>> platforms;  // the stages in order
  std::vector<Vec3> positions;                // of every stage, taken on creation
  std::vector<float> timerFront;              // per stage: the trip out to it (entry 0 unread)
  std::vector<float> timerBack;               // per stage: the trip back to it (last entry unread)
  std::vector<float> pauseTimer;              // per stage: the rest before a trip to it
  AnimationType EaseType = AnimationType::InOutQuad;

 private:
  Sequence FrontPos(std::size_t stage);
  Sequence BackPos(std::size_t stage);
  // Travel ends at a stage whose marker or timing is missing.
  bool HasStage(std::size_t stage, const std::vector<float>& trips) const;
  std::vector<bool> present_;  // which stages had a marker on creation
};

}  // namespace qv
