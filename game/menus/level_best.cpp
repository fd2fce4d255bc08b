/*
 * Shows a finished level's best time and turns a long press into a replay. OnCreate looks up the
 * time, the pointer handlers record the press, and FrameStep measures it and calls Watch.
 */
#include "game/menus/level_best.h"

#include "engine/core/engine.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/best_runs.h"
#include "game/core/pref_keys.h"
#include "game/core/replay_player.h"
#include "game/menus/menu_calls.h"
#include "game/shell/android_back.h"

namespace qv {

void LevelBest::DeclareFields(FieldList& fields) {
  fields.Add("levelNum", levelNum);
  fields.Add("bestTime", bestTime);
  fields.Add("holding", holding);
}

void LevelBest::OnCreate() {
  // Progress is tested first, so an unfinished level never asks for a best run and its label is
  // hidden.
  const bool finished = Prefs::GetInt(pref::LevelProgressKey(levelNum)) >= finishedProgress;
  const std::optional<BestRunSummary> best = finished ? BestRuns::SummaryOn(levelNum, course) : std::nullopt;
  bestTime = best ? FormatRunTime(best->timedSteps) : "";
  if (Text* label = timeLabel.Get()) {
    label->text = bestTime;
    label->gameObject().SetActive(best.has_value());
  }
}

void LevelBest::OnPointerDown(const PointerEventData&) {
  holding = true;
  pressedAt_ = Time::realtimeSinceStartup();
}

void LevelBest::OnPointerUp(const PointerEventData&) { holding = false; }

void LevelBest::FrameStep() {
  if (!holding || watched_ || bestTime.empty()) return;
  // The small margin absorbs rounding: 0.6f is about 0.60000002, so a hold of exactly 0.6 s would
  // otherwise miss by a hair.
  if (Time::realtimeSinceStartup() - pressedAt_ + 1e-6 < holdSeconds) return;
  holding = false;
  Watch();
}

void LevelBest::Watch() {
  std::optional<RunRecord> best = BestRuns::Load(levelNum, course);
  if (!best) return;
  // Set only once a run has loaded; after a failed load a new press can try again.
  watched_ = true;
  // The release that ends the long press is no click on the level.
  if (Button* button = GetComponent<Button>()) button->interactable = false;
  menu::PlayClick();
  AndroidBack::SetState(BackState::none);
  ReplayPlayer::For(gameObject().engine()).Watch(std::move(*best));
}

}  // namespace qv
