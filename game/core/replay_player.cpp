/*
 * Drives the engine from a recorded run by standing in as its frame source. A run waits in queued_
 * until SceneLoaded sees its level scene; Start then resets the cursors and takes over the frames.
 * NextFrame hands out a recorded length, FrameInput calls the events of that frame, PhysicsStep
 * compares the ball with the record, and EndFrame moves to the next frame. The first ending passed
 * to End is the one that stays. The player counts as active until SceneUnloading, even after an
 * ending.
 */
#include "game/core/replay_player.h"

#include <algorithm>

#include "engine/input/input_system.h"
#include "engine/platform/pref_system.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"
#include "game/core/game_manager.h"
#include "game/core/gameplay.h"
#include "game/core/replay_screen.h"
#include "game/core/start_gameplay.h"
#include "game/core/time_count.h"
#include "game/shell/loading.h"

namespace qv {
namespace {

constexpr int speeds[] = {1, 2, 4};
// Lengths are compared to what is owed with this much to spare: summed
// frame lengths come out a hair short of a whole frame.
constexpr double owedEpsilon = 1e-9;
// Host frames a headless play-through may take before it counts as stuck.
constexpr int mostIdleHostFrames = 4;

std::string SceneOf(int level) { return std::string(Loading::levelScenePrefix) + std::to_string(level); }

// Without a preference store there is nothing to shield, and the call does nothing. Start and Stop
// make the two calls as a pair.
void SetScratch(bool on) {
  PrefStore* store = Prefs::Store();
  if (!store) return;
  if (on) {
    store->BeginScratch();
  } else {
    store->EndScratch();
  }
}

}  // namespace

ReplayPlayer& ReplayPlayer::For(Engine& engine) {
  if (ReplayPlayer* player = engine.GetSystem<ReplayPlayer>()) return *player;
  return engine.AddSystem<ReplayPlayer>(engine);
}

ReplayPlayer* ReplayPlayer::Playing() {
  Engine* engine = Engine::CurrentOrNull();
  ReplayPlayer* player = engine ? engine->GetSystem<ReplayPlayer>() : nullptr;
  return player && player->active_ ? player : nullptr;
}

const char* ReplayPlayer::EndingName(Ending ending) {
  switch (ending) {
    case Ending::None: return "playing";
    case Ending::Finished: return "finished";
    case Ending::Departed: return "departed";
    case Ending::RanOut: return "ran out";
    case Ending::Left: return "left";
  }
  return "?";
}

// The engine must not keep a pointer to a destroyed player, but a frame source that has since
// taken its place is left alone.
ReplayPlayer::~ReplayPlayer() {
  if (engine_.frameSource() == this) engine_.SetFrameSource(nullptr);
}

bool ReplayPlayer::Watch(RunRecord run) {
  Loading* loading = Loading::Instance();
  if (!loading) return false;
  LetGo();
  if (GameManager* manager = GameManager::Instance()) manager->restartLevel = run.restart;
  // Read before the move below, which leaves `run` without its contents.
  const int level = run.level;
  queued_ = std::move(run);
  headless_ = false;
  loading->LoadLevel(level);
  return true;
}

ReplayPlayer::Outcome ReplayPlayer::PlayThrough(RunRecord run) {
  LetGo();
  if (GameManager* manager = GameManager::Instance()) {
    manager->currentLevel = run.level;
    manager->restartLevel = run.restart;
  }
  const std::string scene = SceneOf(run.level);
  queued_ = std::move(run);
  headless_ = true;
  // The loop below counts on SceneLoaded having called Start within this call. On failure the
  // queue is emptied, so the run cannot begin in a scene loaded later.
  if (!engine_.LoadSceneNow(scene)) {
    queued_.reset();
    headless_ = false;
    Outcome failed;
    failed.ending = Ending::RanOut;
    failed.why = engine_.lastSceneError();
    return failed;
  }
  int idle = 0;
  // A host frame that advances no recorded frame adds one to `idle`, and any progress sets it back
  // to 0, so four fruitless host frames in a row end the loop. The 1/60 passed in does not set the
  // pace: headless frames pass without spending owed time.
  while (active_ && outcome_.ending == Ending::None && idle < mostIdleHostFrames) {
    const std::size_t before = frame_;
    engine_.Frame(1.0 / 60.0);
    idle = frame_ == before ? idle + 1 : 0;
  }
  if (active_ && outcome_.ending == Ending::None) End(Ending::RanOut, "the replay stopped moving");
  headless_ = false;
  return outcome_;
}

// ---- Scenes -------------------------------------------------------------------

void ReplayPlayer::SceneLoaded(std::string_view name) {
  // When some other scene arrives first the queued run is dropped, so it cannot start by surprise
  // when its level is opened later for ordinary play.
  if (!queued_ || name != SceneOf(queued_->level)) {
    queued_.reset();
    return;
  }
  run_ = std::move(*queued_);
  queued_.reset();
  Start();
}

void ReplayPlayer::Start() {
  active_ = true;
  paused_ = false;
  speed_ = 1;
  owed_ = 0;
  frame_ = step_ = event_ = 0;
  inRecordedFrame_ = steeredThisStep_ = headingFresh_ = false;
  finishPending_ = throwDone_ = false;
  outcome_ = Outcome{};
  // A record without a tap gets 0, so just its first frame counts as intro and the rest is paced
  // normally.
  tapFrame_ = run_.TapFrame().value_or(0);
  // The physics steps fall within the frames as they did in the run.
  engine_.time().physicsAccumulator = run_.accumulator;
  Time::SetTimeScale(run_.timeScale);
  engine_.SetFrameSource(this);
  SetScratch(true);
}

void ReplayPlayer::SceneUnloading() {
  if (active_) Stop();
}

// run_ and outcome_ stay as they are, so PlayThrough can still return the outcome after the scene
// has gone.
void ReplayPlayer::Stop() {
  active_ = false;
  if (engine_.frameSource() == this) engine_.SetFrameSource(nullptr);
  SetScratch(false);
  // Whatever the replayed run left it at, the next scene starts in motion.
  Time::SetTimeScale(1);
}

// Once the frame source is released the host's own frames drive the engine again. A scale of 0
// keeps the old scene from moving on in them until it unloads, when Stop sets the scale back to 1.
void ReplayPlayer::LetGo() {
  if (engine_.frameSource() == this) engine_.SetFrameSource(nullptr);
  if (active_) Time::SetTimeScale(0);
}

// ---- Controls --------------------------------------------------------------------

void ReplayPlayer::SetPaused(bool paused) {
  paused_ = paused;
  // Owed time is dropped on either change, so playing on does not begin with a burst of frames
  // saved up earlier.
  owed_ = 0;
}

// After 4, or for a speed that is not in the table, it goes back to 1.
void ReplayPlayer::NextSpeed() {
  const auto* at = std::find(std::begin(speeds), std::end(speeds), speed_);
  speed_ = (at == std::end(speeds) || at + 1 == std::end(speeds)) ? speeds[0] : *(at + 1);
}

void ReplayPlayer::Leave() {
  if (!active_) return;
  // The ending is set before the scene change begins; a replay that had already ended keeps its
  // earlier ending.
  if (outcome_.ending == Ending::None) End(Ending::Left);
  LetGo();
  if (Loading* loading = Loading::Instance()) loading->LoadMenu();
}

void ReplayPlayer::Again() {
  if (!active_) return;
  // Watch moves its argument into the queue, while the scene still loaded goes on using run_ until
  // SceneLoaded replaces it. Hence the copy.
  RunRecord again = run_;
  Watch(std::move(again));
}

// Nothing is queued here, so SceneLoaded starts no replay and the level opens for the player.
void ReplayPlayer::PlayLevel() {
  if (!active_) return;
  LetGo();
  if (GameManager* manager = GameManager::Instance()) manager->restartLevel = false;
  if (Loading* loading = Loading::Instance()) loading->LoadLevel(run_.level);
}

void ReplayPlayer::End(Ending ending, std::string why) {
  if (outcome_.ending != Ending::None) return;
  outcome_.ending = ending;
  outcome_.why = std::move(why);
  // A finished replay lets the throw play on in the host's time; any other
  // ending holds the picture where it stopped.
  if (ending == Ending::Finished && engine_.frameSource() == this) engine_.SetFrameSource(nullptr);
  Tell();
}

// ReplayScreen holds back its message about a finished replay until this flag is set.
void ReplayPlayer::ThrowDone() {
  throwDone_ = true;
  Tell();
}

void ReplayPlayer::Tell() const {
  if (!active_) return;
  if (ReplayScreen* screen = engine_.FindObjectOfType<ReplayScreen>()) screen->Refresh();
}

// ---- Frames --------------------------------------------------------------------

void ReplayPlayer::BeginHostFrame(double hostDelta) {
  framesThisHostFrame_ = 0;
  if (paused_ || outcome_.ending != Ending::None) {
    owed_ = 0;
    return;
  }
  // The cap grows with the speed. At speed 2 a host frame of 0.1 s adds 0.2 s of recorded time,
  // while a stall of 1 s would add 2 s and is cut to 0.25 * 2 = 0.5 s.
  owed_ = std::min(owed_ + hostDelta * speed_, mostOwedSeconds * speed_);
}

std::optional<FrameSource::Next> ReplayPlayer::NextFrame() {
  if (!active_ || paused_ || outcome_.ending != Ending::None) return std::nullopt;
  if (frame_ >= run_.frames.size()) {
    End(Ending::RanOut, "the record ends before the finish line");
    return std::nullopt;
  }
  // The limit keeps a long intro or pause from holding up the host's picture; headless there is no
  // picture to wait for.
  if (framesThisHostFrame_ >= mostFramesAtOnce && !headless_) return std::nullopt;
  const double length = run_.frames[frame_];
  // Before the tap and while the replayed game is frozen nothing is worth
  // watching: those frames pass at once.
  const bool passesAtOnce = headless_ || frame_ <= tapFrame_ || Time::timeScale() == 0;
  Next next{length, false};
  if (!passesAtOnce) {
    // Frames are paid for out of owed_, and just the last one affordable is drawn. With 1/60 s
    // frames at speed 2, a host frame owes 2/60 s: the first recorded frame leaves 1/60 s, enough
    // for another, so it is not drawn; the second leaves nothing and is drawn.
    if (owed_ + owedEpsilon < length) return std::nullopt;
    owed_ -= length;
    const bool more = frame_ + 1 < run_.frames.size() && owed_ + owedEpsilon >= run_.frames[frame_ + 1];
    next.draw = !more;
  }
  ++framesThisHostFrame_;
  inRecordedFrame_ = true;
  return next;
}

void ReplayPlayer::FrameInput() {
  if (!active_) return;
  // The back key leaves a replay, held still or not.
  if (const InputSystem* input = engine_.GetSystem<InputSystem>(); input && input->backReleased() && !headless_) {
    Leave();
    return;
  }
  // Without a recorded frame under way there are no events due; they wait for the frame they
  // belong to.
  if (!inRecordedFrame_) return;
  // Several events may share a frame and are called in recorded order. event_ only moves forward
  // within a replay, so none is called twice.
  while (event_ < run_.events.size() && run_.events[event_].frame <= frame_) {
    const RunEvent event = run_.events[event_++].event;
    CallEvent(event);
  }
}

void ReplayPlayer::CallEvent(RunEvent event) {
  Gameplay* gameplay = Gameplay::Instance();
  if (!gameplay) return;
  switch (event) {
    case RunEvent::TapToStart:
      if (auto* start = gameplay->GetComponent<StartGameplay>()) start->TapToStart();
      break;
    case RunEvent::Pause: gameplay->Pause(); break;
    case RunEvent::ForcedPause: gameplay->ForcedPause(); break;
    case RunEvent::Resume: gameplay->Resume(); break;
    case RunEvent::Calibrate: gameplay->Calibrate(); break;
  }
}

// frame_ moves just for frames that NextFrame handed out. Frames of the host's own leave the
// position in the record alone.
void ReplayPlayer::EndFrame() {
  if (!inRecordedFrame_) return;
  inRecordedFrame_ = false;
  ++frame_;
}

// ---- Steps -----------------------------------------------------------------------

Steering ReplayPlayer::SteeringFor() {
  // Set before any return, because PhysicsStep compares the fact that the controller asked with
  // the record. step_ is not advanced here, so the controller has to ask before PhysicsStep runs
  // for the same step.
  steeredThisStep_ = true;
  if (outcome_.ending != Ending::None || step_ >= run_.steps.size()) return {};
  const Steering& steering = run_.steps[step_].steering;
  if (steering.steered) {
    headingX_ = steering.cameraX;
    headingY_ = steering.cameraY;
    headingFresh_ = true;
  }
  return steering;
}

// When several physics steps fall in one frame, later headings overwrite earlier ones and the
// caller gets the last.
bool ReplayPlayer::TakeFreshHeading(float& x, float& y) {
  if (!headingFresh_) return false;
  headingFresh_ = false;
  x = headingX_;
  y = headingY_;
  return true;
}

void ReplayPlayer::ReachedFinish(int timedSteps, int stars, int seconds) {
  outcome_.timedSteps = timedSteps;
  outcome_.stars = stars;
  outcome_.seconds = seconds;
  // The ending waits for PhysicsStep, which first checks the ball's position, so a departure in
  // the finishing step outweighs the finish.
  finishPending_ = true;
}

void ReplayPlayer::PhysicsStep(float) {
  if (!active_ || outcome_.ending != Ending::None) {
    steeredThisStep_ = false;
    return;
  }
  if (step_ >= run_.steps.size()) {
    End(Ending::RanOut, "the record ends before the finish line");
    return;
  }
  const RunStep& recorded = run_.steps[step_];
  const Gameplay* gameplay = Gameplay::Instance();
  const Transform* ball = gameplay ? gameplay->_transform.Get() : nullptr;
  const TimeCount* timer = gameplay ? gameplay->_timeCountScript.Get() : nullptr;
  // A missing ball counts as twice the limit, 0.02 against 0.01, and so ends the replay as a
  // departure.
  const float departure = ball ? glm::distance(ball->position(), recorded.position) : greatestDeparture * 2;
  // Taken and cleared together, so the next step starts out as not steered until SteeringFor is
  // called again.
  const bool steered = steeredThisStep_;
  steeredThisStep_ = false;
  ++step_;
  if (departure > greatestDeparture || steered != recorded.steering.steered) {
    outcome_.departedAtStep = timer ? timer->countedSteps : 0;
    outcome_.departure = departure;
    End(Ending::Departed, steered != recorded.steering.steered
                              ? "the ball's controller ran where the run's did not, or the other way round"
                              : "the ball left the run's path");
    return;
  }
  if (finishPending_) End(Ending::Finished);
}

}  // namespace qv
