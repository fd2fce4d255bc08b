/*
 * Turns a recorded run into one pose per counted timer step, then shows the pose whose index is
 * the timer's current count. Follow fills the pose lists and takes the handles; until it has,
 * LateFrameStep returns early. Position comes from the timer alone, so the ghost cannot drift from
 * the level time.
 */
#include "game/core/ghost_ball.h"

#include <algorithm>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "game/core/game_manager.h"
#include "game/core/gameplay.h"
#include "game/core/run_record.h"
#include "game/core/time_count.h"

namespace qv {

void GhostBall::Follow(const RunRecord& run, TimeCount& timer, MeshRenderer& ball) {
  level = run.level;
  bestTime = FormatRunTime(run.timedSteps);
  positions_.clear();
  rotations_.clear();
  // Where the ball stood when the timer began, then after each step it counted.
  for (std::size_t i = 0; i < run.steps.size(); ++i) {
    // Untimed steps are left out so that a list index is a timer count: steps untimed, untimed,
    // timed, timed keep the poses of 1, 2 and 3, and `steps` becomes 2.
    if (!run.steps[i].timed) continue;
    if (positions_.empty()) {
      const RunStep& before = run.steps[i > 0 ? i - 1 : i];
      positions_.push_back(before.position);
      rotations_.push_back(before.rotation);
    }
    positions_.push_back(run.steps[i].position);
    rotations_.push_back(run.steps[i].rotation);
  }
  // A run without a timed step keeps its last pose and gets `steps` 0; an empty record gets -1,
  // but Place returns before clamping with it.
  if (positions_.empty() && !run.steps.empty()) {
    positions_.push_back(run.steps.back().position);
    rotations_.push_back(run.steps.back().rotation);
  }
  steps = static_cast<int>(positions_.size()) - 1;
  timer_ = &timer;
  ball_ = &ball;
  renderer_ = GetComponent<MeshRenderer>();
  if (MeshRenderer* renderer = renderer_.Get()) renderer->SetEnabled(false);
  Place(0);
}

void GhostBall::DeclareFields(FieldList& fields) {
  fields.Add("level", level);
  fields.Add("bestTime", bestTime);
  fields.Add("step", step);
  fields.Add("steps", steps);
  fields.Add("live", live);
  fields.Add("shown", shown);
  fields.Add("finished", finished);
  fields.Add("alpha", alpha);
}

void GhostBall::Place(int counted) {
  if (positions_.empty()) return;
  step = std::clamp(counted, 0, steps);
  transform().SetPositionAndRotation(positions_[static_cast<std::size_t>(step)],
                                     rotations_[static_cast<std::size_t>(step)]);
}

void GhostBall::SetAlpha(float value) {
  alpha = value;
  if (MeshRenderer* renderer = renderer_.Get()) renderer->color.a = value;
}

// After the frame's physics steps, so the ghost keeps to the timer whatever
// the order of the behaviours.
void GhostBall::LateFrameStep() {
  const TimeCount* timer = timer_.Get();
  MeshRenderer* renderer = renderer_.Get();
  if (!timer || !renderer || positions_.empty()) return;
  const Gameplay* gameplay = Gameplay::Instance();
  // Once set it stays set, even after playGame turns false again, as it does in Finish.
  if (!live && ((gameplay && gameplay->playGame) || timer->countedSteps > 0)) live = true;
  const GameManager* manager = GameManager::Instance();
  shown = !manager || manager->Ghost();
  Place(timer->countedSteps);
  // Strictly greater, so at a count equal to `steps` the ghost still stands unfaded on its last
  // pose.
  if (!finished && timer->countedSteps > steps) finished = true;
  if (finished && alpha > 0) {
    fadeClock_ += Time::deltaTime();
    // Runs on frame time, not timer steps: 0.3 s in, alpha is 0.45 * (1 - 0.5) = 0.225.
    SetAlpha(std::max(0.0f, tint.a * (1 - fadeClock_ / fadeSeconds)));
  }
  // Dressed as the player's ball is, once that has its skin.
  if (const MeshRenderer* ball = ball_.Get()) {
    renderer->mesh = ball->mesh;
    renderer->material = ball->material;
    renderer->material2 = ball->material2;
  }
  renderer->SetEnabled(live && shown && alpha > 0);
}

}  // namespace qv
