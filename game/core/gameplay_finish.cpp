// The finish of a level, as part of Gameplay: the throw into the basket, the
// booking of coins and progress under the black fade, the finish panel's
// count-up and star marks, and the panel's share, leaderboard and rating
// buttons.

#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/platform.h"
#include "engine/platform/pref_system.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/control/accelerometer.h"
#include "game/control/camera_control.h"
#include "game/control/controller.h"
#include "game/control/look_at.h"
#include "game/control/rotation.h"
#include "game/core/game_manager.h"
#include "game/core/best_runs.h"
#include "game/core/gameplay.h"
#include "game/core/pref_keys.h"
#include "game/core/replay_player.h"
#include "game/core/run_recorder.h"
#include "game/core/shine.h"
#include "game/core/time_count.h"
#include "game/services/analytics_events.h"
#include "game/services/gs_social_manager.h"
#include "game/services/share_button.h"
#include "game/services/store_links.h"
#include "game/shell/android_back.h"
#include "game/shell/audio_manager.h"

namespace qv {

namespace {

constexpr std::size_t throwPoints = 4;
constexpr const char* waypointPrefix = "waypoint";
constexpr int pathResolution = 10;
constexpr float throwSeconds = 2;
constexpr float controlsOffSeconds = 0.5f;
constexpr float fadeSeconds = 1;
constexpr float revealSeconds = 0.25f;
constexpr float markShowSeconds = 0.1f;
constexpr float markGapSeconds = 0.35f;
constexpr float promptDelaySeconds = 0.5f;
constexpr float promptGrowSeconds = 1;
constexpr Color transparentBlack{0, 0, 0, 0};
constexpr Vec3 one{1, 1, 1};
constexpr Vec3 zero{0, 0, 0};
constexpr int finishedMark = 2;  // progress 2 … 4: one to three marks
constexpr float markPopSeconds = 0.3f;
constexpr const char* nextLabel = "NEXT";

void Show(const Handle<GameObject>& object, bool visible) {
  if (GameObject* target = object.Get()) target->SetActive(visible);
}

template <class T>
void Switch(const Handle<T>& behaviour, bool enabled) {
  if (T* target = behaviour.Get()) target->SetEnabled(enabled);
}

AudioManager* Audio() { return AudioManager::Instance(); }

// A star mark pops in from nothing.
void PopIn(const Handle<GameObject>& mark) {
  GameObject* object = mark.Get();
  if (!object) return;
  object->SetActive(true);
  object->transform().SetLocalScale(zero);
  TweenLocalScale(object->transform(), one, markPopSeconds).SetEase(Ease::OutBack);
}

// On the finish panel the shared resume button leads on to the next level.
void LabelNext(const Handle<GameObject>& resume) {
  GameObject* button = resume.Get();
  Transform* label = button ? button->transform().FindChild("label") : nullptr;
  if (Text* text = label ? label->gameObject().GetComponent<Text>() : nullptr) text->text = nextLabel;
}

// Progress only ever goes up.
void RaiseProgress(const std::string& key, int value) {
  if (Prefs::GetInt(key) < value) Prefs::SetInt(key, value);
}

}  // namespace

void Gameplay::DeclareFinishFields(FieldList& fields) {
  fields.Add("waypoints", waypoints);
  fields.Add("finishTitle", finishTitle);
  fields.Add("finishStars", finishStars);
  fields.Add("_finishStars", _finishStars);
  fields.Add("finishCoins", finishCoins);
  fields.Add("_finishCoins", _finishCoins);
  fields.Add("finishStatistic", finishStatistic);
  fields.Add("finishShare", finishShare);
  fields.Add("resume", resume);
  fields.Add("resumeInactive", resumeInactive);
  fields.Add("finishBall1", finishBall1);
  fields.Add("finishBall2", finishBall2);
  fields.Add("finishBall3", finishBall3);
  fields.Add("rateMe", rateMe);
  fields.Add("starsComplete1", starsComplete1);
  fields.Add("starsComplete2", starsComplete2);
  fields.Add("starsComplete3", starsComplete3);
  fields.Add("shareScript", shareScript);
}

// Runs in Start, once the level numbers and the star count are known.
void Gameplay::StartFinish() {
  if (GameObject* button = resume.Get()) {
    _resumeImage = button->GetComponent<Image>();
    _resumeButton = button->GetComponent<Button>();
  }
  if (GameObject* prompt = rateMe.Get()) {
    _rateMe = dynamic_cast<RectTransform*>(&prompt->transform());
    prompt->transform().SetLocalScale(rateMeParked);
  }
  // A course opened from its file is no numbered level.
  if (Text* title = finishTitle.Get()) {
    title->text = currentLevel > 0 ? "LEVEL " + std::to_string(currentLevel) + " COMPLETE" : "COURSE COMPLETE";
  }
  starsComplete1 = starsTotal / 3;
  starsComplete2 = starsTotal / 2;
  starsComplete3 = starsTotal;
  // The finish line of the course carries the throw points as named children.
  if (waypoints.empty()) {
    for (std::size_t i = 1; i <= throwPoints; ++i) {
      if (GameObject* point = gameObject().engine().Find(waypointPrefix + std::to_string(i))) {
        waypoints.emplace_back(&point->transform());
      }
    }
  }
  _waypoints.clear();
  for (const Handle<Transform>& point : waypoints) {
    if (_waypoints.size() == throwPoints) break;
    if (const Transform* transform = point.Get()) _waypoints.push_back(transform->position());
  }
}

void Gameplay::Finish() {
  playGame = false;
  TimeCount* timer = _timeCountScript.Get();
  const int seconds = timer ? timer->seconds : 0;
  finishSteps_ = timer ? timer->countedSteps : 0;
  Switch(_timeCountScript, false);
  StartSequence(Finished());
  AndroidBack::SetState(BackState::none);
  // A replay's finish is a result to compare, not a time to post.
  if (ReplayPlayer* replay = ReplayPlayer::Playing()) {
    replay->ReachedFinish(finishSteps_, StarsCollect(), seconds);
    return;
  }
  if (RunRecorder* recorder = RunRecorder::Current()) recorder->Finished(StarsCollect(), seconds);
  GS_SocialManager::Instance().PostToLeaderboard(static_cast<std::int64_t>(seconds) * 1000);
}

Sequence Gameplay::Finished() {
  InvokeDropCheck(false);
  Show(gameplay, false);
  Switch(_cameraControl, false);
  Switch(_lookAt, true);
  if (AudioManager* audio = Audio()) audio->SwooshBall();
  // The tween moves the transform itself; the body follows it, keeping the
  // speed and spin it rolled in with and gathering the fall of the throw, so
  // let go in the net it would fly out of the basket and off the course. It
  // comes to rest there instead, out of reach of the tilt still read until
  // the controls go off.
  if (Transform* ball = _transform.Get(); ball && !_waypoints.empty()) {
    TweenPath(*ball, _waypoints, throwSpeed, pathResolution, /*speedBased=*/true)
        .SetEase(Ease::Linear)
        .OnComplete([body = _rigidBody] {
          if (Rigidbody* held = body.Get()) held->SetKinematic(true);
        });
  }
  co_await WaitForSeconds(throwSeconds);

  Switch(_controller, false);
  Switch(_accelerometer, false);
  if (GameManager* manager = GameManager::Instance()) manager->SetMultiTouch(false);
  pref::throwsToBasket.Raise();
  co_await WaitForSeconds(controlsOffSeconds);
  // A replay books nothing and shows its own end instead of the panel.
  if (ReplayPlayer* replay = ReplayPlayer::Playing()) {
    replay->ThrowDone();
    co_return;
  }

  if (Image* image = fader.Get()) {
    image->SetColor(transparentBlack);
    image->SetEnabled(true);
    TweenAlpha(*image, 1, fadeSeconds);
  }
  if (AudioManager* audio = Audio()) audio->Applause();
  co_await WaitForSeconds(fadeSeconds);

  BookFinish();
  RevealFinishPanel();
  co_await WaitForSeconds(revealSeconds);

  Switch(fader, false);
  InvokeRepeating(&Gameplay::CountFinish, 0, countPeriod);
  if (FinishPasses()) co_await FinishMarks();
  co_await WaitForSeconds(promptDelaySeconds);
  ShowRatingPrompt();
}

// Under the black screen: the rewards are booked here, exactly once.
void Gameplay::BookFinish() {
  BookBestRun();
  resumeState = resumeFinish;
  const int stars = StarsCollect();
  if (GameManager* manager = GameManager::Instance()) {
    // The next level opens with its intro.
    manager->restartLevel = false;
    manager->SetCoins(manager->Coins() + coinsPerStar * stars);
  }
  // A course opened from a file is no numbered level: it has no progress key.
  const bool numbered = currentLevel >= 1 && currentLevel <= pref::levelCount;
  if (FinishPasses() && numbered) {
    // Level 30 has no next level to open.
    if (nextLevel <= pref::levelCount && Prefs::GetInt(nextLevelPrefs) == pref::levelLocked) {
      Prefs::SetInt(nextLevelPrefs, pref::levelOpen);
    }
    RaiseProgress(levelPrefs, finishedMark);
  } else if (!FinishPasses()) {
    WithholdNextLevel();
  }
  if (!numbered) return;
  if (stars >= starsComplete2) RaiseProgress(levelPrefs, finishedMark + 1);
  if (stars >= starsComplete3) RaiseProgress(levelPrefs, finishedMark + 2);
}

// Staged now, the best run reaches the store's file in the same commit as
// the coins and the progress booked beside it.
void Gameplay::BookBestRun() {
  const bool numbered = currentLevel >= 1 && currentLevel <= pref::levelCount;
  const RunRecorder* recorder = RunRecorder::Current();
  const RunRecord* run = recorder ? recorder->FinishedInThisScene() : nullptr;
  std::optional<BestRunSummary> best = numbered ? BestRuns::SummaryOn(currentLevel, course) : std::nullopt;
  bool beaten = false;
  if (numbered && run && run->level == currentLevel && BestRuns::Beats(*run, best)) {
    BestRuns::Save(*run);
    beaten = true;
    best = BestRunSummary{run->timedSteps, run->stars, run->seconds, run->course};
  }
  if (Text* text = finishTime.Get()) text->text = "TIME " + FormatRunTime(finishSteps_);
  if (Text* text = finishBest.Get()) text->text = best ? "BEST " + FormatRunTime(best->timedSteps) : "";
  Show(newBest, beaten);
}

void Gameplay::Watch() {
  const RunRecorder* recorder = RunRecorder::Current();
  const RunRecord* run = recorder ? recorder->FinishedInThisScene() : nullptr;
  if (!run) return;
  if (AudioManager* audio = Audio()) audio->Click();
  AndroidBack::SetState(BackState::none);
  ReplayPlayer::For(gameObject().engine()).Watch(*run);
}

void Gameplay::WithholdNextLevel() {
  if (Image* image = _resumeImage.Get()) {
    if (!resumeInactive.empty()) image->sprite = resumeInactive;
    image->SetColor(resumeInactiveColor);
  }
  if (Button* button = _resumeButton.Get()) button->interactable = false;
  Switch(_resumeShine, false);
}

void Gameplay::RevealFinishPanel() {
  if (Image* image = fader.Get()) TweenAlpha(*image, 0, revealSeconds);
  Switch(_lookAt, false);
  Switch(_rotation, true);
  if (RectTransform* row = _menuButtons.Get()) row->SetLocalPosition(zero);
  Show(finishStatistic, true);
  Show(finishShare, true);
  const RunRecorder* recorder = RunRecorder::Current();
  Show(finishWatch, recorder && recorder->FinishedInThisScene());
  LabelNext(resume);
  Show(menuButtons, true);
  Show(finish, true);
  if (Image* image = blackout.Get()) {
    image->SetColor(blackoutColor);
    image->SetEnabled(true);
  }
}

// One mark per threshold reached, each with its chime a moment after it shows.
Sequence Gameplay::FinishMarks() {
  const int stars = StarsCollect();
  PopIn(finishBall1);
  co_await WaitForSeconds(markShowSeconds);
  if (AudioManager* audio = Audio()) audio->FinishBall1();
  if (stars < starsComplete2) co_return;
  co_await WaitForSeconds(markGapSeconds);
  PopIn(finishBall2);
  co_await WaitForSeconds(markShowSeconds);
  if (AudioManager* audio = Audio()) audio->FinishBall2();
  if (stars != starsComplete3) co_return;
  co_await WaitForSeconds(markGapSeconds);
  PopIn(finishBall3);
  co_await WaitForSeconds(markShowSeconds);
  if (AudioManager* audio = Audio()) audio->FinishBall3();
}

void Gameplay::CountFinish() {
  if (AudioManager* audio = Audio()) audio->Count();
  const int stars = StarsCollect();
  if (_finishStars < stars) {
    ++_finishStars;
    if (Text* text = finishStars.Get()) text->text = std::to_string(_finishStars);
  }
  if (_finishCoins < coinsPerStar * stars) {
    _finishCoins += coinsPerStar;
    if (Text* text = finishCoins.Get()) text->text = "+" + std::to_string(_finishCoins);
  }
  if (_finishStars == stars && _finishCoins == coinsPerStar * stars) CancelInvoke();
}

// Every fifth throw of the player's life, for a passing finish, until used.
void Gameplay::ShowRatingPrompt() {
  const int throws = static_cast<int>(std::lround(pref::throwsToBasket.Get()));
  if (throws <= 0 || throws % ratePromptEvery != 0) return;
  if (pref::rateMeFinish.Get() == 1 || !FinishPasses()) return;
  Show(rateMe, true);
  if (RectTransform* rect = _rateMe.Get()) TweenLocalScale(*rect, one, promptGrowSeconds).SetEase(Ease::OutElastic);
}

void Gameplay::Share() {
  if (ShareButton* share = shareScript.Get()) share->Share();
  if (AudioManager* audio = Audio()) audio->Click();
  if (AnalyticsEvents* analytics = AnalyticsEvents::Instance()) analytics->Share();
}

void Gameplay::Statistic() {
  GS_SocialManager::Instance().ShowLeaderboardUI();
  if (AnalyticsEvents* analytics = AnalyticsEvents::Instance()) analytics->StatisticFinish();
}

void Gameplay::RateMe() {
  Platform::OpenUrl(store::ratePageUrl);
  if (AudioManager* audio = Audio()) audio->Click();
  if (AnalyticsEvents* analytics = AnalyticsEvents::Instance()) analytics->RateMeFinish();
  pref::rateMeFinish.Set(1);
}

}  // namespace qv
