#pragma once
// Records every live run of a numbered level, from the moment its scene is
// built to the finish line: each frame's length, the player's operations
// (noted by the run controller and the level start as they happen), what the
// ball's controller read each physics step and where the ball then was. The
// finished run is kept until the next one (the finish panel's replay and
// the best run come from it). One per engine, as a system installed on
// first use; level scenes built for a replay are not recorded.

#include <optional>

#include "engine/core/engine.h"
#include "game/core/run_record.h"

namespace qv {

class Transform;
class TimeCount;

class RunRecorder : public EngineSystem {
 public:
  // After the physics world, so that each step's pose is the one it left.
  static constexpr int order_ = 50;

  static RunRecorder& For(Engine& engine);
  // The current engine's recorder, if it has one.
  static RunRecorder* Current();

  explicit RunRecorder(Engine& engine) : engine_(engine) {}
  int order() const override { return order_; }

  // The level scene now being built is to be recorded once it is loaded.
  void RecordNextScene(int level, std::uint64_t course, bool restart);
  // The ball and the level timer of that scene.
  void Watch(const Transform& ball, const TimeCount& timer);

  // What the ball's controller read in this physics step.
  void Steered(const Steering& steering);
  // A player's operation, in the frame it happens.
  void Note(RunEvent event);
  // The finish line: the run ends with this physics step.
  void Finished(int stars, int seconds);

  bool recording() const { return recording_; }
  // The run that last reached the finish line, until the next one does.
  const std::optional<RunRecord>& lastFinished() const { return lastFinished_; }
  // That run, if it was this scene's.
  const RunRecord* FinishedInThisScene() const {
    return lastFinished_ && lastFinishedScene_ == engine_.sceneSerial() ? &*lastFinished_ : nullptr;
  }
  // The run being recorded so far.
  const RunRecord& current() const { return run_; }

  void SceneLoaded(std::string_view name) override;
  void PhysicsStep(float fixedDelta) override;
  void EndFrame() override;
  void CountHeld(Holdings& held) const override;

 private:
  void Stop();

  Engine& engine_;
  struct Pending {
    int level = 0;
    std::uint64_t course = 0;
    bool restart = false;
  };
  std::optional<Pending> next_;
  bool recording_ = false;
  bool finishing_ = false;
  RunRecord run_;
  std::optional<Steering> steering_;
  Handle<Transform> ball_;
  Handle<TimeCount> timer_;
  int lastCounted_ = 0;
  std::optional<RunRecord> lastFinished_;
  int lastFinishedScene_ = 0;
  void KeepFinished(int timedSteps);
};

// Notes a player's operation with the current engine's recorder, if any.
inline void NoteRunEvent(RunEvent event) {
  if (RunRecorder* recorder = RunRecorder::Current()) recorder->Note(event);
}

}  // namespace qv
