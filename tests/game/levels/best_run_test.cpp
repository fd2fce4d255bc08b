// The best run of a level as a player meets it: kept from the first finish
// and replaced only by a better one, its time on the finish panel and on the
// level's button, its ghost keeping to the level timer beside the ball, and
// the run watched again from the finish panel and from the level selection,
// held, sped up, left, and stopped when it strays from its path.

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "engine/console/console.h"
#include "engine/console/object_path.h"
#include "engine/input/input_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/best_runs.h"
#include "game/core/game_manager.h"
#include "game/core/gameplay.h"
#include "game/core/ghost_ball.h"
#include "game/core/pref_keys.h"
#include "game/core/replay_commands.h"
#include "game/core/replay_player.h"
#include "game/core/time_count.h"
#include "game/levels/course_pilot.h"
#include "game/levels/course_routes.h"
#include "game/levels/course_run.h"
#include "game/levels/level_fixture.h"
#include "game/scenes/game_scenes.h"
#include "support/engine_fixture.h"

namespace qv::testing {
namespace {

constexpr float withinCentimetre = 0.01f;
constexpr double loadLimit = 3;
// The countdown after a pause or a restore, with room for its frames.
constexpr double countdownLimit = 2.5;

std::string TextOf(Engine& engine, const std::string& path) {
  const GameObject* object = FindByPath(engine, path).object;
  const Text* text = object ? object->GetComponent<Text>() : nullptr;
  return text ? text->text : "<no " + path + ">";
}

bool Active(Engine& engine, const std::string& path) {
  const GameObject* object = FindByPath(engine, path).object;
  return object && object->activeInHierarchy();
}

int CountedSteps() { return TimeCount::Instance() ? TimeCount::Instance()->countedSteps : -1; }

// Where the ball stood at each step of the level timer, as a run went.
using PathByTime = std::map<int, Vec3>;

class BestRunTest : public EngineTest {
 protected:
  BestRunTest() : run(*engine), driver(*engine) {}

  // Plays level 1 to the basket and the finish panel; false with a failure.
  CourseOutcome Finish(const CourseCase& course, PathByTime* path = nullptr) {
    if (path) {
      run.afterFrame = [this, path](int) {
        if (const GameObject* ball = engine->Find("playerBall")) (*path)[CountedSteps()] = ball->transform().position();
      };
    }
    CourseOutcome outcome = run.Play(course);
    run.afterFrame = nullptr;
    EXPECT_EQ(outcome.failure, "");
    EXPECT_TRUE(outcome.finishPanelShown);
    return outcome;
  }

  std::optional<BestRunSummary> Best() { return BestRuns::SummaryOn(1, CourseFingerprint(1)); }

  CourseRun run;
  LevelDriver driver;
};

TEST_F(BestRunTest, AFirstFinishBecomesTheBestRunASlowerOneLeavesItAndAFasterOneReplacesIt) {
  Finish(NormalRun(1));
  const int normal = CountedSteps();
  std::optional<BestRunSummary> best = Best();
  ASSERT_TRUE(best.has_value()) << "the first finish kept no best run";
  EXPECT_EQ(best->timedSteps, normal);
  EXPECT_EQ(best->stars, Gameplay::Instance()->StarsCollect());
  EXPECT_EQ(best->seconds, TimeCount::Instance()->seconds);
  EXPECT_EQ(TextOf(*engine, "finishTime"), "TIME " + FormatRunTime(normal));
  EXPECT_EQ(TextOf(*engine, "finishBest"), "BEST " + FormatRunTime(normal));
  EXPECT_TRUE(Active(*engine, "newBest"));

  Finish(CautiousRun(1));
  const int slow = CountedSteps();
  ASSERT_GT(slow, normal) << "the careful run was not slower";
  best = Best();
  ASSERT_TRUE(best.has_value());
  EXPECT_EQ(best->timedSteps, normal) << "a slower run replaced the best";
  EXPECT_EQ(TextOf(*engine, "finishTime"), "TIME " + FormatRunTime(slow));
  EXPECT_EQ(TextOf(*engine, "finishBest"), "BEST " + FormatRunTime(normal));
  EXPECT_FALSE(Active(*engine, "newBest"));

  Finish(BriskRun(1));
  const int fast = CountedSteps();
  ASSERT_LT(fast, normal) << "the hurried run was not faster";
  best = Best();
  ASSERT_TRUE(best.has_value());
  EXPECT_EQ(best->timedSteps, fast) << "a faster run did not replace the best";
  EXPECT_EQ(TextOf(*engine, "finishBest"), "BEST " + FormatRunTime(fast));
  EXPECT_TRUE(Active(*engine, "newBest"));
  // The replayed best run is the fast one, through to the same finish.
  const std::optional<RunRecord> record = BestRuns::Load(1, CourseFingerprint(1));
  ASSERT_TRUE(record.has_value());
  EXPECT_TRUE(ReplayPlayer::For(*engine).PlayThrough(*record).Matches(*record));
}

// ---- The console ---------------------------------------------------------------------

TEST_F(BestRunTest, TheConsolesReplayPlaysTheStoredBestRunHeadlessAndPrintGhostBallShowsTheGhost) {
  std::ostringstream out;
  std::ostringstream err;
  Console console(*engine, out, err);
  RegisterReplayCommands(console);
  EXPECT_THROW(console.Execute("replay 1"), ConsoleError) << "a replay of a level never finished";
  EXPECT_THROW(console.Execute("replay 31"), ConsoleError);

  Finish(NormalRun(1));
  const int recorded = CountedSteps();
  const int stars = Gameplay::Instance()->StarsCollect();
  console.Execute("replay 1");
  const std::string printed = out.str();
  for (const std::string& line : {std::string("replay.level = 1"), std::string("replay.ending = finished"),
                                  "replay.time = " + FormatRunTime(recorded), "replay.stars = " + std::to_string(stars),
                                  std::string("replay.matches = true")}) {
    EXPECT_NE(printed.find(line + "\n"), std::string::npos) << "no \"" << line << "\" in:\n" << printed;
  }

  // The level played again: its ghost, as print shows it.
  GameManager::Instance()->currentLevel = 1;
  ASSERT_TRUE(engine->LoadSceneNow("Level_1"));
  engine->Frame(frameLength);
  out.str("");
  console.Execute("print ghostBall");
  EXPECT_NE(out.str().find("GhostBall"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find(FormatRunTime(recorded)), std::string::npos) << "the ghost's best time is not shown:\n"
                                                                         << out.str();
}

// A second run of level 1 steered by the pilot along the route, paused, and
// thrown off the road after the checkpoint to be put back there.
class GhostTest : public BestRunTest {
 protected:
  void SetUp() override {
    Finish(NormalRun(1), &best);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_GT(best.size(), 500u);
    // As a player comes back to it: the level opened again, its intro, the tap.
    GameManager::Instance()->currentLevel = 1;
    ASSERT_TRUE(engine->LoadSceneNow("Level_1"));
    GameObject* ghostObject = engine->Find("ghostBall");
    ASSERT_NE(ghostObject, nullptr) << "no ghost on a level with a best run";
    ghost = ghostObject->GetComponent<GhostBall>();
    ghostRenderer = ghostObject->GetComponent<MeshRenderer>();
    ASSERT_TRUE(ghost && ghostRenderer);
    ASSERT_EQ(ghostObject->GetComponent<Collider>(), nullptr) << "the ghost must touch nothing";
    ASSERT_EQ(ghostObject->GetComponent<Rigidbody>(), nullptr);
    engine->Frame(frameLength);
    EXPECT_FALSE(ghostRenderer->enabled()) << "the ghost shows before the run goes live";
    driver.TapToStart("Level_1");
    ASSERT_FALSE(HasFatalFailure());
    ball = &engine->Find("playerBall")->transform();
    pilot = std::make_unique<CoursePilot>(LoadRoute(RouteFile(1)), ball->position());
  }

  void Steer(double seconds) {
    const double end = engine->time().realtime + seconds;
    while (engine->time().realtime < end) {
      PilotView view;
      view.ballPosition = ball->position();
      view.ballVelocity = ball->gameObject().GetComponent<Rigidbody>()->velocity;
      const Transform& camera = engine->FindWithTag("MainCamera")->transform();
      view.cameraForward = camera.forward();
      view.cameraRight = camera.right();
      driver.Tilt(CoursePilot::TiltFor(pilot->Steer(view)));
      engine->Frame(frameLength);
    }
  }

  // The ghost is where the best run's ball was at the same level time.
  void ExpectGhostKeepsTime(const char* moment) {
    SCOPED_TRACE(moment);
    const int now = CountedSteps();
    EXPECT_EQ(ghost->step, now);
    ASSERT_TRUE(best.count(now)) << "the best run has no step " << now;
    EXPECT_LT(glm::distance(ghost->transform().position(), best[now]), withinCentimetre)
        << "at level time " << FormatRunTime(now);
    EXPECT_TRUE(ghostRenderer->enabled());
    EXPECT_LT(ghostRenderer->color.a, 1.0f) << "the ghost is not translucent";
  }

  PathByTime best;
  GhostBall* ghost = nullptr;
  MeshRenderer* ghostRenderer = nullptr;
  Transform* ball = nullptr;
  std::unique_ptr<CoursePilot> pilot;
};

TEST_F(GhostTest, StandsWhereTheBestRunsBallStoodAtTheSameLevelTimeThroughAPauseAndACheckpointRestore) {
  Steer(4);
  ExpectGhostKeepsTime("rolling");

  ASSERT_TRUE(driver.Tap("Pause")) << driver.refusal;
  const Vec3 beforePause = ghost->transform().position();
  driver.RunSeconds(1);
  EXPECT_EQ(ghost->transform().position(), beforePause) << "the ghost moved in the pause";
  ExpectGhostKeepsTime("paused");
  // The tilt is measured from how the phone is held when the run resumes.
  driver.Tilt(CoursePilot::DeviceReading({0, 0}));
  ASSERT_TRUE(driver.Tap("pause/Resume")) << driver.refusal;
  driver.RunSeconds(1);
  EXPECT_EQ(ghost->transform().position(), beforePause) << "the ghost moved in the countdown";
  ASSERT_TRUE(driver.RunUntil([] { return Time::timeScale() == 1; }, countdownLimit));
  Steer(2);
  ExpectGhostKeepsTime("after the pause");

  // On past the checkpoint, then off the side of the road.
  const bool collected = driver.RunUntil(
      [&] {
        Steer(frameLength);
        return Gameplay::Instance()->checkpointCollect;
      },
      30);
  ASSERT_TRUE(collected) << "the pilot never reached the checkpoint: the ball at " << ball->position().x << ", "
                         << ball->position().y << ", " << ball->position().z << ", heading for " << pilot->Heading()
                         << ", resume state " << Gameplay::Instance()->resumeState << " play " << Gameplay::Instance()->playGame
                         << " scale " << Time::timeScale() << " input " << pilot->lastInput().x << "," << pilot->lastInput().y
                         << " steps " << CountedSteps();
  Steer(0.5);
  driver.Tilt(CoursePilot::DeviceReading({CoursePilot::maximumTilt, 0}));
  ASSERT_TRUE(driver.RunUntil([] { return Gameplay::Instance()->resumeState == Gameplay::resumeCheckpoint; }, 8))
      << "the ball never fell to the checkpoint panel";
  const int fellAt = CountedSteps();
  driver.Tilt(CoursePilot::DeviceReading({0, 0}));
  // The panel's buttons slide in before they can be pressed.
  ASSERT_TRUE(driver.RunUntil([&] { return driver.Tap("menuButtons/resume"); }, 6)) << driver.refusal;
  driver.RunSeconds(1.2);
  EXPECT_EQ(CountedSteps(), fellAt) << "the timer ran while the ball was put back";
  EXPECT_EQ(ghost->step, fellAt);
  ASSERT_TRUE(driver.RunUntil([] { return Gameplay::Instance()->playGame && Time::timeScale() == 1; }, countdownLimit));
  driver.RunSeconds(2);
  ExpectGhostKeepsTime("after the checkpoint restore");
}

TEST_F(GhostTest, FadesOutPastItsFinishAndTheGhostSettingHidesIt) {
  GameManager::Instance()->SetGhost(false);
  engine->Frame(frameLength);
  EXPECT_FALSE(ghostRenderer->enabled()) << "the setting did not hide the ghost";
  GameManager::Instance()->SetGhost(true);
  engine->Frame(frameLength);
  EXPECT_TRUE(ghostRenderer->enabled());
  // Standing still at the start, the run outlasts the best one.
  ASSERT_TRUE(driver.RunUntil([&] { return CountedSteps() > ghost->steps; }, 60));
  EXPECT_TRUE(ghost->finished);
  driver.RunSeconds(GhostBall::fadeSeconds / 2);
  EXPECT_GT(ghost->alpha, 0.0f);
  EXPECT_LT(ghost->alpha, GhostBall::tint.a);
  driver.RunSeconds(GhostBall::fadeSeconds);
  EXPECT_EQ(ghost->alpha, 0.0f);
  EXPECT_FALSE(ghostRenderer->enabled());
}

// ---- Watching ----------------------------------------------------------------------

class WatchTest : public BestRunTest {
 protected:
  bool InReplay() { return ReplayPlayer::Playing() && engine->activeScene() == "Level_1" && engine->pendingScene().empty(); }
  // Host frames of the window, as the player watches: the replay's own
  // time runs slower, faster or not at all beside them.
  void Watch(double seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds / frameLength + 0.5); ++frame) engine->Frame(frameLength);
  }
  bool WatchUntil(const std::function<bool()>& done, double seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds / frameLength + 0.5); ++frame) {
      if (done()) return true;
      engine->Frame(frameLength);
    }
    return done();
  }
};

TEST_F(WatchTest, TheFinishPanelsWatchPlaysTheRunAgainHeldSpedUpAndLeftAndItCountsForNothing) {
  Finish(NormalRun(1));
  const int recorded = CountedSteps();
  const std::vector<std::string> keysBefore = Prefs::Store()->Keys();
  const float coinsBefore = pref::coins.Get();
  const int starsBefore = pref::starsCollected.Get();
  ASSERT_TRUE(driver.Tap("finishWatch/Watch")) << driver.refusal;
  ASSERT_TRUE(driver.RunUntil([&] { return InReplay(); }, loadLimit));
  // The level's own interface is away; the replay's controls are over it.
  EXPECT_FALSE(engine->Find("levelHud")->GetComponent<Canvas>()->enabled());
  EXPECT_FALSE(driver.Tap("Pause")) << "the level's pause button answers in a replay";
  EXPECT_EQ(engine->Find("ghostBall"), nullptr) << "a replay has no ghost";

  // The intro passes at once: the run is live from the first frame shown.
  engine->Frame(frameLength);
  EXPECT_TRUE(Gameplay::Instance()->playGame);
  Watch(1);
  const int afterOneSecond = CountedSteps();
  EXPECT_NEAR(afterOneSecond, 50, 2) << "one second of watching is not one second of the run";

  ASSERT_TRUE(driver.Tap("ReplayPause")) << driver.refusal;
  const int heldAt = CountedSteps();
  const Vec3 held = engine->Find("playerBall")->transform().position();
  Watch(1);
  EXPECT_EQ(CountedSteps(), heldAt) << "the replay moved while held";
  EXPECT_EQ(engine->Find("playerBall")->transform().position(), held);
  ASSERT_TRUE(driver.Tap("ReplayPause")) << driver.refusal;

  ASSERT_TRUE(driver.Tap("ReplaySpeed")) << driver.refusal;
  EXPECT_EQ(TextOf(*engine, "ReplaySpeed/label"), "2x");
  int before = CountedSteps();
  Watch(1);
  EXPECT_NEAR(CountedSteps() - before, 100, 3) << "2x is not twice as fast";
  ASSERT_TRUE(driver.Tap("ReplaySpeed")) << driver.refusal;
  EXPECT_EQ(TextOf(*engine, "ReplaySpeed/label"), "4x");
  before = CountedSteps();
  Watch(1);
  EXPECT_NEAR(CountedSteps() - before, 200, 5) << "4x is not four times as fast";

  // To the finish line with the run's own time and stars, then the throw.
  ASSERT_TRUE(WatchUntil([&] { return Active(*engine, "replayMessage"); }, 30));
  const ReplayPlayer::Outcome& outcome = ReplayPlayer::Playing()->outcome();
  EXPECT_EQ(ReplayPlayer::EndingName(outcome.ending), std::string("finished"));
  EXPECT_EQ(outcome.timedSteps, recorded);
  EXPECT_EQ(TextOf(*engine, "replayMessage/title"), "REPLAY OVER");
  EXPECT_NE(TextOf(*engine, "replayMessage/text").find(FormatRunTime(recorded)), std::string::npos);

  ASSERT_TRUE(driver.Tap("ReplayMenu")) << driver.refusal;
  ASSERT_TRUE(driver.RunUntil([&] { return engine->activeScene() == "Menu"; }, loadLimit));
  EXPECT_EQ(ReplayPlayer::Playing(), nullptr);
  // The replay's stars, throw and finish earned and counted nothing.
  EXPECT_EQ(pref::coins.Get(), coinsBefore);
  EXPECT_EQ(pref::starsCollected.Get(), starsBefore);
  EXPECT_EQ(Prefs::Store()->Keys(), keysBefore);
}

TEST_F(WatchTest, AFinishedLevelsButtonShowsItsBestTimeAndALongPressWatchesTheBestRun) {
  Finish(NormalRun(1));
  const int recorded = CountedSteps();
  // A player who has answered the privacy window long ago.
  GameManager::Instance()->SetPrivacyConsent(true);
  ASSERT_TRUE(driver.Tap("menuButtons/LoadMenu")) << driver.refusal;
  ASSERT_TRUE(driver.RunUntil([&] { return engine->activeScene() == "Menu"; }, loadLimit));
  driver.RunSeconds(3);
  ASSERT_TRUE(driver.Tap("Play")) << driver.refusal;
  driver.RunSeconds(0.5);
  EXPECT_EQ(TextOf(*engine, "LevelButton_1/unlockButton/bestTime"), FormatRunTime(recorded));
  EXPECT_TRUE(Active(*engine, "LevelButton_1/unlockButton/bestTime"));
  // Level 2 is open but not finished: no time.
  EXPECT_FALSE(Active(*engine, "LevelButton_2/unlockButton/bestTime"));

  // A short press still plays the level; a long one watches it.
  GameObject* button = nullptr;
  for (GameObject* object : engine->LiveObjects()) {
    if (object->name() == "unlockButton" && object->transform().parent()->gameObject().name() == "LevelButton_1") {
      button = object;
    }
  }
  ASSERT_NE(button, nullptr);
  const Vec3 centre = dynamic_cast<RectTransform&>(button->transform()).WorldCenter();
  const Vec2 at{centre.x, centre.y};
  ScriptedInput& input = engine->GetSystem<InputSystem>()->scripted();
  input.TouchDown(0, at);
  driver.RunSeconds(0.8);
  input.TouchUp(0, at);
  ASSERT_TRUE(driver.RunUntil([&] { return InReplay(); }, loadLimit)) << engine->activeScene();
  EXPECT_EQ(ReplayPlayer::Playing()->run().timedSteps, recorded);
  // The back key leaves a replay.
  Watch(1);
  driver.PressBack();
  ASSERT_TRUE(driver.RunUntil([&] { return engine->activeScene() == "Menu"; }, loadLimit));
}

TEST_F(WatchTest, AReplayThatStraysFromItsPathStopsWithAMessageInsteadOfShowingAnotherRun) {
  Finish(NormalRun(1));
  std::optional<RunRecord> record = BestRuns::Load(1, CourseFingerprint(1));
  ASSERT_TRUE(record.has_value());
  // As if the game had changed since: from its 600th step the run's ball was
  // two centimetres to the side of where this game puts it.
  for (std::size_t i = 600; i < record->steps.size(); ++i) record->steps[i].position.x += 0.02f;
  int timedAt600 = 0;
  for (std::size_t i = 0; i <= 600; ++i) timedAt600 += record->steps[i].timed ? 1 : 0;
  BestRuns::Save(*record);
  engine->Frame(frameLength);

  const ReplayPlayer::Outcome outcome = ReplayPlayer::For(*engine).PlayThrough(*BestRuns::Load(1, CourseFingerprint(1)));
  EXPECT_EQ(ReplayPlayer::EndingName(outcome.ending), std::string("departed"));
  EXPECT_EQ(outcome.departedAtStep, timedAt600);
  EXPECT_NEAR(outcome.departure, 0.02f, 0.002f);

  // Watched, it stops there and says why.
  ASSERT_TRUE(ReplayPlayer::For(*engine).Watch(*BestRuns::Load(1, CourseFingerprint(1))));
  ASSERT_TRUE(WatchUntil([&] { return Active(*engine, "replayMessage"); }, 20));
  EXPECT_EQ(TextOf(*engine, "replayMessage/title"), "REPLAY STOPPED");
  const int stoppedAt = CountedSteps();
  Watch(1);
  EXPECT_EQ(CountedSteps(), stoppedAt) << "the replay went on after it strayed";
  EXPECT_FALSE(Active(*engine, "replayControls"));
}

}  // namespace
}  // namespace qv::testing
