#pragma once
// Chooses the graphics level once per installation: it starts at the top
// level, measures the frame rate in one-second windows of real time, and
// steps the level down every 3 s while the rate stays below 45 frames per
// second; then it stores that the choice is made and switches itself off.
// Owned by the menu scene.

#include <functional>

#include "engine/scene/component.h"
#include "engine/sequence/sequence.h"

namespace qv {

class AutoGraphics : public Behaviour {
  QV_COMPONENT("AutoGraphics")

 public:
  static constexpr float fastEnough = 45;
  static constexpr float settleTime = 3;
  static constexpr float finishTime = 1;
  static constexpr float windowLength = 1;

  void DeclareFields(FieldList& fields) override;
  void OnCreate() override;
  void FrameStep() override;

  // The settings screen's ChangeGraphics, run with its click cue held back;
  // set by the scene. Without it the level's effects, preset and resolution
  // are applied to the main camera directly.
  std::function<void()> changeGraphics;

  int graphics = 0;
  bool _autoGraphics = false;
  float accum = 0;
  int frames = 0;
  float timeleft = windowLength;
  float fps = 0;
  double lastSample = 0;

 private:
  Sequence GraphicsConfigurator();
  void ApplyLevel(int level);
  void Finish();
  bool TooSlow() const { return fps < fastEnough; }
};

}  // namespace qv
