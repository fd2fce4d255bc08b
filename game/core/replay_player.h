#pragma once
// Plays a recorded run of a level again through the real simulation: the
// level scene is built afresh, the engine is given the run's own frame
// lengths (as the frame source), the player's operations are called again
// in the frames they were made in, and the ball's controller takes each
// step's steering from the record instead of the devices. The intro before
// the tap and the frozen frames of pauses pass at once; the rest plays at
// one, two or four times its speed, or holds still. Each physics step the
// ball is compared with where the run's ball was: a replay that strays by
// more than a centimetre stops, rather than show another run.
//
// Nothing a replay does is kept: the preference store holds its writes
// only until the replay scene goes, no analytics event is sent, no time is
// posted and no finish is booked. One per engine, as a system installed on
// first use.

#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "game/core/run_record.h"

namespace qv {

class ReplayPlayer : public EngineSystem, public FrameSource {
 public:
  // After the event system: a recorded tap comes after any real one.
  static constexpr int order_ = 60;
  // The farthest the replayed ball may be from the recorded one.
  static constexpr float greatestDeparture = 0.01f;
  // Frames run at once before a host frame is drawn (the intro, pauses).
  static constexpr int mostFramesAtOnce = 3000;
  // Recorded frames owed to the player beyond this are let go.
  static constexpr double mostOwedSeconds = 0.25;

  enum class Ending { None, Finished, Departed, RanOut, Left };
  struct Outcome {
    Ending ending = Ending::None;
    int timedSteps = 0;
    int stars = 0;
    int seconds = 0;
    // Where it strayed: the level time and how far.
    int departedAtStep = 0;
    float departure = 0;
    std::string why;  // for a departure or a record that ran out
    // Reached the finish with the record's time and stars.
    bool Matches(const RunRecord& run) const {
      return ending == Ending::Finished && timedSteps == run.timedSteps && stars == run.stars;
    }
  };

  static ReplayPlayer& For(Engine& engine);
  // The current engine's player while its replay scene is loaded.
  static ReplayPlayer* Playing();
  static const char* EndingName(Ending ending);

  explicit ReplayPlayer(Engine& engine) : engine_(engine) {}
  ~ReplayPlayer() override;
  int order() const override { return order_; }

  // Opens the run's level behind the scene's loading fade and plays it
  // there. False when no scene loader is there to open it.
  bool Watch(RunRecord run);
  // Builds the run's level at once and plays it through as fast as it goes,
  // without pictures (the console's `replay`, the tests).
  Outcome PlayThrough(RunRecord run);
  // Whether the level scene being built now is a replay of `level`.
  bool Building(int level) const { return queued_ && queued_->level == level; }

  // ---- The replay's own controls ------------------------------------------
  bool paused() const { return paused_; }
  void SetPaused(bool paused);
  int speed() const { return speed_; }
  // 1, 2, 4, then 1 again.
  void NextSpeed();
  // Back to the menu.
  void Leave();
  // The same run from its start.
  void Again();
  // Plays the level itself.
  void PlayLevel();
  const RunRecord& run() const { return run_; }
  const Outcome& outcome() const { return outcome_; }
  // The throw into the basket after a replayed finish is over.
  bool throwDone() const { return throwDone_; }
  void ThrowDone();

  // ---- For the level's components ------------------------------------------
  // What the controller reads in this step.
  Steering SteeringFor();
  // The camera's heading and pitch of the latest replayed step, once each.
  bool TakeFreshHeading(float& x, float& y);
  // The run controller's finish line.
  void ReachedFinish(int timedSteps, int stars, int seconds);

  void SceneLoaded(std::string_view name) override;
  void SceneUnloading() override;
  void FrameInput() override;
  void PhysicsStep(float fixedDelta) override;
  void EndFrame() override;
  void BeginHostFrame(double hostDelta) override;
  std::optional<Next> NextFrame() override;

 private:
  void Start();
  void Stop();
  void End(Ending ending, std::string why = {});
  void CallEvent(RunEvent event);
  // Frees the engine for a scene change out of the replay.
  void LetGo();
  // The replay's controls show the change at once, held frame or not.
  void Tell() const;

  Engine& engine_;
  std::optional<RunRecord> queued_;
  RunRecord run_;
  bool active_ = false;
  bool headless_ = false;
  bool paused_ = false;
  int speed_ = 1;
  double owed_ = 0;
  int framesThisHostFrame_ = 0;
  std::size_t frame_ = 0;
  std::size_t step_ = 0;
  std::size_t event_ = 0;
  std::uint32_t tapFrame_ = 0;
  bool inRecordedFrame_ = false;
  bool steeredThisStep_ = false;
  bool headingFresh_ = false;
  float headingX_ = 0;
  float headingY_ = 0;
  bool finishPending_ = false;
  bool throwDone_ = false;
  Outcome outcome_;
};

}  // namespace qv
