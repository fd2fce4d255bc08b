/*
 * Readies a level scene for its run once the level frame is there. The course is stamped on the
 * gameplay first; then a scene being built for a replay gets the replay controls and nothing more,
 * while a played one is recorded and, when a best run is stored for the same level and course,
 * joined by a ghost that follows it.
 */
#include "game/scenes/level_runs.h"

#include "engine/core/engine.h"
#include "engine/render/mesh_renderer.h"
#include "game/control/controller.h"
#include "game/core/best_runs.h"
#include "game/core/game_manager.h"
#include "game/core/gameplay.h"
#include "game/core/ghost_ball.h"
#include "game/core/replay_player.h"
#include "game/core/run_recorder.h"
#include "game/core/time_count.h"
#include "game/scenes/level_frame.h"
#include "game/scenes/replay_hud.h"

namespace qv {
namespace {

// No collider and no body: it touches nothing and nothing touches it.
void BuildGhost(Engine& engine, const LevelFrame& frame, const RunRecord& best) {
  MeshRenderer* ball = frame.ball->GetComponent<MeshRenderer>();
  TimeCount* timer = frame.runController->GetComponent<TimeCount>();
  // Without the ball's renderer to copy or the run's clock to follow, no ghost object is created.
  if (!ball || !timer) return;
  GameObject& ghost = engine.CreateObject("ghostBall");
  auto* renderer = ghost.AddComponent<MeshRenderer>(ball->mesh, ball->material);
  renderer->radius = BallFeel::radius;
  renderer->color = GhostBall::tint;
  ghost.AddComponent<GhostBall>()->Follow(best, *timer, *ball);
}

}  // namespace

void PrepareLevelRuns(Engine& engine, const LevelFrame& frame, int level, std::uint64_t course) {
  if (auto* gameplay = frame.runController->GetComponent<Gameplay>()) gameplay->course = course;
  if (ReplayPlayer::For(engine).Building(level)) {
    BuildReplayHud(engine, level);
    return;
  }
  const GameManager* manager = GameManager::Instance();
  RunRecorder& recorder = RunRecorder::For(engine);
  // With no game manager the run counts as not a restart.
  recorder.RecordNextScene(level, course, manager && manager->restartLevel);
  if (const TimeCount* timer = frame.runController->GetComponent<TimeCount>()) {
    recorder.Watch(frame.ball->transform(), *timer);
  }
  if (std::optional<RunRecord> best = BestRuns::Load(level, course)) BuildGhost(engine, frame, *best);
}

}  // namespace qv
