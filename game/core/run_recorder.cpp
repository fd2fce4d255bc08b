/*
 * Builds a RunRecord piece by piece while a level scene plays, then moves it aside as the last
 * finished run. SceneLoaded opens the recording if RecordNextScene asked for that level. Within a
 * physics step Steered has to come before PhysicsStep, which pairs the reading with the ball's
 * pose; EndFrame then closes the frame with its length. Finished only raises a flag, so the step
 * or frame in progress is still written before the run is closed.
 */
#include "game/core/run_recorder.h"

#include "engine/scene/transform.h"
#include "game/core/time_count.h"

namespace qv {

RunRecorder& RunRecorder::For(Engine& engine) {
  if (RunRecorder* recorder = engine.GetSystem<RunRecorder>()) return *recorder;
  return engine.AddSystem<RunRecorder>(engine);
}

RunRecorder* RunRecorder::Current() {
  Engine* engine = Engine::CurrentOrNull();
  return engine ? engine->GetSystem<RunRecorder>() : nullptr;
}

void RunRecorder::RecordNextScene(int level, std::uint64_t course, bool restart) {
  next_ = Pending{level, course, restart};
}

void RunRecorder::Watch(const Transform& ball, const TimeCount& timer) {
  ball_ = const_cast<Transform*>(&ball);
  timer_ = const_cast<TimeCount*>(&timer);
}

void RunRecorder::SceneLoaded(std::string_view name) {
  Stop();
  run_ = RunRecord{};
  // Taken whatever scene has loaded, so a request serves at most one load.
  const std::optional<Pending> next = std::exchange(next_, std::nullopt);
  // A build that failed after asking leaves its request behind; only the
  // level it was made for takes it.
  if (!next || name != "Level_" + std::to_string(next->level)) return;
  run_.level = next->level;
  run_.course = next->course;
  run_.restart = next->restart;
  run_.accumulator = engine_.time().physicsAccumulator;
  run_.timeScale = engine_.time().timeScale;
  lastCounted_ = 0;
  recording_ = true;
}

void RunRecorder::Stop() {
  recording_ = false;
  finishing_ = false;
  steering_.reset();
}

void RunRecorder::Steered(const Steering& steering) {
  if (recording_) steering_ = steering;
}

void RunRecorder::Note(RunEvent event) {
  // The current frame's length is not stored yet, so the size is its index: with 3 frames closed,
  // the event gets frame 3.
  if (recording_) run_.events.push_back({static_cast<std::uint32_t>(run_.frames.size()), event});
}

void RunRecorder::Finished(int stars, int seconds) {
  if (!recording_) return;
  run_.stars = stars;
  run_.seconds = seconds;
  finishing_ = true;
}

void RunRecorder::PhysicsStep(float) {
  if (!recording_) return;
  RunStep step;
  if (steering_) step.steering = *steering_;
  // Without this, a step in which the controller did not run would repeat the previous reading.
  steering_.reset();
  if (const Transform* ball = ball_.Get()) {
    step.position = ball->position();
    step.rotation = ball->rotation();
  }
  const TimeCount* timer = timer_.Get();
  const int counted = timer ? timer->countedSteps : 0;
  // A count going from 4 to 5 marks the step as timed; 5 and again 5 does not.
  step.timed = counted != lastCounted_;
  lastCounted_ = counted;
  run_.steps.push_back(step);
  if (!finishing_) return;
  // The finish line's step ends the run, in the frame it belongs to.
  run_.frames.push_back(engine_.time().realDelta);
  // This also stops the recording, so EndFrame returns early and the frame's length is not added
  // twice.
  KeepFinished(counted);
}

void RunRecorder::KeepFinished(int timedSteps) {
  run_.timedSteps = timedSteps;
  lastFinished_ = std::move(run_);
  lastFinishedScene_ = engine_.sceneSerial();
  run_ = RunRecord{};
  Stop();
}

void RunRecorder::EndFrame() {
  if (!recording_) return;
  run_.frames.push_back(engine_.time().realDelta);
  // A finish outside a physics step (a test calling it) ends with its frame.
  if (finishing_) KeepFinished(lastCounted_);
}

void RunRecorder::CountHeld(Holdings& held) const {
  held["recorder.frames"] = run_.frames.size();
  held["recorder.steps"] = run_.steps.size();
}

}  // namespace qv
