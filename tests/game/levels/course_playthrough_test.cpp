#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/audio_output.h"
#include "engine/audio/audio_system.h"
#include "engine/console/console.h"
#include "engine/console/input_commands.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/platform.h"
#include "engine/platform/pref_system.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/event_system.h"
#include "game/core/game_manager.h"
#include "game/core/gameplay.h"
#include "game/core/pref_keys.h"
#include "game/core/time_count.h"
#include "game/levels/course_routes.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/persistent_managers.h"
#include "game/shell/sound_bank.h"
#include "support/engine_fixture.h"

namespace qv::testing {
namespace {

// Longer than any course takes a careful player, waits for platforms
// included, in seconds of play.
constexpr double patience = 240;
// The intro and the springing start screen take a few seconds; a player
// taps as soon as the game lets them.
constexpr double startLimit = 8;
// The throw, the fade and the star marks after the finish line.
constexpr double finishShowLimit = 8;
// Rising or falling slower than this, m/s, the ball is rolling on the road.
constexpr float rollingClimb = 0.1f;
// The ball counts as in the basket this close to the throw's last point.
constexpr float basketReach = 0.25f;

// The game's own level scenes, built from the files under levels/, with
// the engine's physics, input, interface, store and silent sound.
class CourseTest : public EngineTest {
 protected:
  CourseTest() {
    input = &engine->AddSystem<InputSystem>(*engine);
    engine->AddSystem<EventSystem>(*engine);
    engine->AddSystem<PhysicsWorld>();
    engine->AddSystem<PrefSystem>();
    engine->AddSystem<PlatformSystem>(std::filesystem::temp_directory_path(), "test");
    AudioSystem& audio = InstallAudio(*engine, AudioOutput::Silent);
    // Short stand-ins for the bank's clips: synthesising it is slow.
    for (const SoundBankEntry& entry : SoundBankContents())
      audio.RegisterClip(AudioClip(std::string(entry.name), 0.05));
    engine->SetSceneCatalog(MakeGameScenes({}));
    console = std::make_unique<Console>(*engine, consoleOut, consoleErr);
    RegisterInputCommands(*console);
    BuildPersistentManagers(*engine);
    RunFrames(1);
  }

  GameManager& game() { return *GameManager::Instance(); }
  GameObject& ball() { return *engine->Find("playerBall"); }
  Transform& camera() { return engine->FindWithTag("MainCamera")->transform(); }

  bool Shown(const std::string& name) {
    for (GameObject* object : engine->LiveObjects()) {
      if (object->name() == name) return object->activeInHierarchy();
    }
    return false;
  }

  // Whether the console's tap reached its control.
  bool Tap(const std::string& control) {
    try {
      console->Execute("tap " + control);
    } catch (const ConsoleError& error) {
      refusal = error.what();
      return false;
    }
    return true;
  }

  // Opens level `level` as the level selection does and plays through the
  // intro as a player does: confirm the control choice when it is offered
  // (tilt stays chosen), tap the start screen as soon as it opens, with the
  // device lying flat.
  void OpenLevel(int level) {
    game().SetControl(0);
    game().currentLevel = level;
    ASSERT_TRUE(engine->LoadSceneNow("Level_" + std::to_string(level))) << engine->lastSceneError();
    const double end = engine->time().realtime + startLimit;
    while (!Tap("TapToStart")) {
      ASSERT_LT(engine->time().realtime, end) << refusal;
      if (Shown("controlScreen")) Tap("TapSkipControl");
      RunFrames(1);
    }
    ASSERT_TRUE(Gameplay::Instance()->playGame);
  }

  PilotView View(const CoursePilot* pilot = nullptr) {
    PilotView view;
    if (const Watch* watch = pilot ? pilot->Watched() : nullptr) {
      GameObject* watched = engine->Find(watch->object);
      if (!watched) throw std::runtime_error("the route watches " + watch->object + ", which the course lacks");
      view.watchedPosition = watched->transform().position();
    }
    view.ballPosition = ball().transform().position();
    view.ballVelocity = ball().GetComponent<Rigidbody>()->velocity;
    view.cameraForward = camera().forward();
    view.cameraRight = camera().right();
    return view;
  }

  std::string Where(const CoursePilot& pilot, double since) {
    const PilotView view = View();
    std::ostringstream where;
    where << "heading for " << pilot.Heading() << " after " << engine->time().realtime - since
          << " s; ball at (" << view.ballPosition.x << ", " << view.ballPosition.y << ", "
          << view.ballPosition.z << ") moving (" << view.ballVelocity.x << ", " << view.ballVelocity.y << ", "
          << view.ballVelocity.z << "); tilt (" << pilot.lastTilt().x << ", " << pilot.lastTilt().y
          << "); stars " << Gameplay::Instance()->StarsCollect() << "/" << Gameplay::Instance()->starsTotal;
    return where.str();
  }

  // The stars still lying on the course, with where they are.
  std::string StarsLeft() {
    std::ostringstream left;
    for (GameObject* star : engine->FindAllWithTag("Star")) {
      const Vec3 at = star->transform().position();
      left << " " << star->name() << " (" << at.x << ", " << at.y << ", " << at.z << ")";
    }
    return left.str();
  }

  InputSystem* input = nullptr;
  std::string refusal;  // why the last tap was not made
  std::unique_ptr<Console> console;
  std::ostringstream consoleOut;
  std::ostringstream consoleErr;
};

// A level played one way.
struct CourseCase {
  std::string name;
  int level;
  int ballSpeed;  // the settings' ball speed, 1 (slowest) … 4
  float caution;  // the route's speeds are taken at this share; runs stay runs
};

void PrintTo(const CourseCase& course, std::ostream* out) { *out << course.name; }

// Every course three ways: as it is meant; the slowest ball steered
// gingerly; the fastest ball, hurried, so that no landing overshoots.
std::vector<CourseCase> EveryCourse() {
  std::vector<CourseCase> cases;
  for (int level : LevelsWithCourses()) {
    const std::string name = "Level" + std::to_string(level);
    cases.push_back({name, level, 2, 1});
#ifndef QV_PLAY_EACH_COURSE_ONCE
    cases.push_back({name + "Cautious", level, 1, 0.6f});
    cases.push_back({name + "Brisk", level, 4, 1.4f});
#endif
  }
  return cases;
}

Route Taken(Route route, float caution) {
  for (RoutePoint& point : route.points) point.speed *= caution;
  return route;
}

class CoursePlaythrough : public CourseTest, public ::testing::WithParamInterface<CourseCase> {};

TEST_P(CoursePlaythrough, IsFinishedWithEveryStarByTiltingAloneWithoutAFall) {
  const CourseCase& course = GetParam();
  game().SetBallSpeed(course.ballSpeed);
  OpenLevel(course.level);
  if (HasFatalFailure()) return;
  Gameplay* gameplay = Gameplay::Instance();
  const float dropHeight = gameplay->dropHeight;
  const double tapped = engine->time().realtime;
  ASSERT_TRUE(std::filesystem::exists(RouteFile(course.level))) << "no route for level " << course.level;
  CoursePilot pilot(Taken(LoadRoute(RouteFile(course.level)), course.caution), ball().transform().position());

  // The run: the pilot tilts until the finish line takes the ball.
  Vec3 lastOnRoad = ball().transform().position();
  while (gameplay->playGame) {
    ASSERT_LT(engine->time().realtime - tapped, patience)
        << "never reached the finish; " << Where(pilot, tapped);
    input->scripted().Tilt(pilot.Steer(View(&pilot)));
    RunFrames(1);
    ASSERT_EQ(Gameplay::Instance(), gameplay) << "the level restarted; " << Where(pilot, tapped);
    if (std::abs(View().ballVelocity.y) < rollingClimb) lastOnRoad = ball().transform().position();
    ASSERT_GE(ball().transform().position().y, dropHeight)
        << "the ball fell after leaving the road at (" << lastOnRoad.x << ", " << lastOnRoad.y << ", "
        << lastOnRoad.z << "); " << Where(pilot, tapped);
  }
  const std::string atFinish = Where(pilot, tapped);
  const std::string missed = StarsLeft();
  const int seconds = engine->Find("Gameplay")->GetComponent<TimeCount>()->seconds;

  // The throw and the panel, with the device put down flat.
  input->scripted().Tilt(CoursePilot::DeviceReading({0, 0}));
  ASSERT_EQ(gameplay->_waypoints.size(), 4u);
  const Vec3 basket = gameplay->_waypoints[3];
  float nearestToBasket = glm::distance(ball().transform().position(), basket);
  const double finished = engine->time().realtime;
  while (engine->time().realtime - finished < finishShowLimit && !Shown("finishBall3")) {
    RunFrames(1);
    nearestToBasket = std::min(nearestToBasket, glm::distance(ball().transform().position(), basket));
  }

  EXPECT_EQ(gameplay->StarsCollect(), gameplay->starsTotal) << "missed" << missed << "; " << atFinish;
  EXPECT_EQ(gameplay->resumeState, Gameplay::resumeFinish) << atFinish;
  EXPECT_LT(nearestToBasket, basketReach)
      << "the throw missed the basket at (" << basket.x << ", " << basket.y << ", " << basket.z << ")";
  EXPECT_TRUE(Shown("finish"));
  EXPECT_TRUE(Shown("finishBall3")) << atFinish;
  EXPECT_EQ(Prefs::GetInt(pref::LevelProgressKey(course.level)), 4);
  EXPECT_EQ(pref::falls.Get(), 0);
  EXPECT_EQ(pref::checkpointActivated.Get(), 0);
  std::cout << GetParam().name << ": " << seconds << " s of play, " << gameplay->StarsCollect() << "/"
            << gameplay->starsTotal << " stars\n";
}

INSTANTIATE_TEST_SUITE_P(Courses, CoursePlaythrough, ::testing::ValuesIn(EveryCourse()),
                         [](const ::testing::TestParamInfo<CourseCase>& info) { return info.param.name; });

}  // namespace
}  // namespace qv::testing
