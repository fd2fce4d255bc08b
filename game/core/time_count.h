#pragma once
// The level timer: counts whole seconds of enabled physics time for the
// leaderboard. It sits beside Gameplay on the level's run-controller object,
// starts disabled, and is switched on and off by Gameplay and StartGameplay
// around pauses, falls, countdowns and the finish.

#include "engine/scene/component.h"

namespace qv {

class TimeCount : public Behaviour {
  QV_COMPONENT("TimeCount")
 public:
  // The first live timer; a second one in the same scene does not take over.
  static TimeCount* Instance() { return instance.Get(); }

  void DeclareFields(FieldList& fields) override;
  void OnCreate() override;
  void PhysicsStep() override;

  // Adds one second; available to the scene.
  void AddSecond();

  int seconds = 0;
  float secondInterval = 0;
  // Physics steps counted: the level time, step by step, that the ghost of
  // a best run keeps to and a recorded run's time is measured in.
  int countedSteps = 0;

 private:
  static Handle<TimeCount> instance;
};

}  // namespace qv
