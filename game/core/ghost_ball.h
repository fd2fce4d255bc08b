#pragma once
// The ghost of a level's best run: a translucent ball on its own scene
// object ("ghostBall") that stands where the best run's ball stood at the
// same level time, step by step of the level timer. It appears when the run
// goes live, stands still while the timer does (pauses, countdowns, falls),
// and fades out once it is past its own finish. It has no collider and
// touches nothing. The GHOST setting shows or hides it at once.

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace qv {

class MeshRenderer;
class TimeCount;
struct RunRecord;

class GhostBall : public Behaviour {
  QV_COMPONENT("GhostBall")
 public:
  static constexpr Color tint{0.78f, 0.92f, 1.0f, 0.45f};
  static constexpr float fadeSeconds = 0.6f;

  // Rolls `run` along in step with `timer`, dressed as `ball` is.
  void Follow(const RunRecord& run, TimeCount& timer, MeshRenderer& ball);

  void DeclareFields(FieldList& fields) override;
  void LateFrameStep() override;

  int level = 0;
  std::string bestTime;
  // The level time it shows, in timer steps, and the steps its run took.
  int step = 0;
  int steps = 0;
  bool live = false;     // the run has gone live
  bool shown = false;    // the GHOST setting
  bool finished = false; // past its run's finish
  float alpha = tint.a;

 private:
  void Place(int counted);
  void SetAlpha(float value);

  // Pose after each counted step of the best run; [0] where it began.
  std::vector<Vec3> positions_;
  std::vector<Quat> rotations_;
  Handle<TimeCount> timer_;
  Handle<MeshRenderer> renderer_;
  Handle<MeshRenderer> ball_;
  float fadeClock_ = 0;
};

}  // namespace qv
