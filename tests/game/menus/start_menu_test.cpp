// The main menu's two entries: the intro after the splash, with its fading
// cover, and the shorter return after a level, each on its timeline and
// ending with the menu at rest and the back key offering the exit box.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/audio/audio_listener.h"
#include "engine/time/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/menus/start_menu.h"
#include "game/shell/loading.h"
#include "menu_fixture.h"

namespace qv::testing {
namespace {

// The slack of 1e-6 absorbs rounding in the summed clock, so a moment seen exactly one frame late
// still passes.
constexpr double oneFrame = frameLength + 1e-6;

// The condition has to be false from the start of the entry until its moment, because
// ExpectTimeline records the first frame in which it holds.
struct Moment {
  const char* what;
  double at;  // seconds after the start
  std::function<bool(StartMenu&)> happened;
};

class StartMenuTest : public MenuTest {
 protected:
  StartMenu& menu() { return Find<StartMenu>(); }
  Vec3 Scale(const Handle<RectTransform>& rect) { return rect->localScale(); }

  // Seconds after the menu started at which `happened` first holds.
  double FirstTimeWhen(const std::function<bool()>& happened, double limit = 5) {
    // The condition is tested before a frame is run, so one that already holds is reported at the
    // current time and nothing advances.
    while (Time::time() - started < limit) {
      if (happened()) return Time::time() - started;
      RunFrames(1);
    }
    // A condition that did not hold within the limit gives -1, which cannot be mistaken for a time
    // after the start.
    return -1;
  }

  // The clock reading from which the times are counted. A test sets it right after entering the
  // menu and before FirstTimeWhen or ExpectTimeline runs; left at 0, the limit would count from
  // the clock's zero.
  double started = 0;

  // Runs the one sequence of this entry and checks when each moment first
  // happened, to the frame.
  template <std::size_t N>
  void ExpectTimeline(const Moment (&moments)[N], double limit) {
    StartMenu& start = menu();
    std::vector<double> seen(N, -1);
    // The entry plays once, so one pass watches the whole table and FirstTimeWhen serves as the
    // frame loop. Its result is not needed: the times are collected in seen, and the loop ends
    // early once no -1 is left.
    FirstTimeWhen([&] {
      for (std::size_t i = 0; i < N; ++i) {
        if (seen[i] < 0 && moments[i].happened(start)) seen[i] = Time::time() - started;
      }
      return std::all_of(seen.begin(), seen.end(), [](double t) { return t >= 0; });
    }, limit);
    for (std::size_t i = 0; i < N; ++i) {
      SCOPED_TRACE(moments[i].what);
      // A moment that was not seen still holds -1 and fails here. For 1.15 the accepted range runs
      // from 1.15 to 1.15 plus one frame, with 1e-6 of slack at both ends.
      EXPECT_GE(seen[i], moments[i].at - 1e-6);
      EXPECT_LE(seen[i], moments[i].at + oneFrame);
    }
  }
};

// Growing elements start at scale 0; the small threshold keeps rounding noise from counting as
// growth.
bool Bigger(const Vec3& scale) { return scale.x > 1e-4f; }

// The limits in these conditions are the starting values of the entry: alpha 1, scale 0, side bar
// at x 350 and tab bar at y -680. The first departure from them marks the start of a movement, not
// its end.
const Moment introMoments[] = {
    {"fader starts fading", 0.4, [](StartMenu& m) { return m.fader->color().a < 1; }},
    {"play button grows", 1.15, [](StartMenu& m) { return Bigger(m.playButton->localScale()); }},
    {"side bar moves in", 1.15, [](StartMenu& m) { return m.sideBar->anchoredPosition().x < 350; }},
    {"fader switched off", 1.42, [](StartMenu& m) { return !m.fader->gameObject().activeSelf(); }},
    {"logo grows", 1.42, [](StartMenu& m) { return Bigger(m.quorvel->localScale()); }},
    {"tab bar rises", 1.42, [](StartMenu& m) { return m.tabBar->localPosition().y > -680; }},
    {"back key hands over", 1.42, [](StartMenu&) { return AndroidBack::CurrentState() == BackState::openExit; }},
};

TEST_F(StartMenuTest, TheIntroRunsOnItsTimelineWithinOneFrame) {
  EnterMenu();
  // Taken after EnterMenu returns, so frames spent on loading do not count towards the timeline.
  started = Time::time();
  ExpectTimeline(introMoments, 2.5);
}

TEST_F(StartMenuTest, FirstLaunchHidesTheMenuCoversItAndEndsAtRest) {
  EnterMenu();
  StartMenu& start = menu();
  EXPECT_TRUE(start.fader->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(start.fader->color().a, 1);
  EXPECT_FLOAT_EQ(start.quorvel->localScale().x, 0);
  EXPECT_FLOAT_EQ(start.playButton->localScale().x, 0);
  EXPECT_EQ(start.tabBar->localPosition(), Vec3(0, -680, 0));
  EXPECT_EQ(start.sideBar->anchoredPosition(), Vec2(350, -55));
  EXPECT_LT(AudioListener::volume(), 0.05f);
  const auto cues = TakeCues();
  EXPECT_NE(std::find(cues.begin(), cues.end(), "music MenuMusic"), cues.end());

  // Long after the last start in introMoments, at 1.42 s, so the movements have had time to finish
  // and exact rest values can be compared.
  RunSeconds(4.1);
  EXPECT_FALSE(start.fader->gameObject().activeSelf());
  EXPECT_NEAR(start.quorvel->localScale().x, 1.1f, 1e-4f);
  EXPECT_NEAR(start.playButton->localScale().x, 1, 1e-4f);
  EXPECT_NEAR(start.tabBar->localPosition().y, -398, 1e-3f);
  EXPECT_NEAR(start.sideBar->anchoredPosition().x, -56, 1e-3f);
  EXPECT_NEAR(glm::length(start.mainCamera->position() - Vec3(7, 0, 0)), 0, 1e-4f);
  EXPECT_NEAR(AudioListener::volume(), 1, 1e-4f);
  EXPECT_EQ(start.quorvel->localPosition(), Vec3(0, 320, 0));
  EXPECT_EQ(start.playButton->localPosition(), Vec3(0, -50, 0));
}

// The back key is handed over 1.42 s into the intro. The first press comes at 1.0 s, while the
// state is still none, and the second at 1.6 s.
TEST_F(StartMenuTest, BackDoesNothingDuringTheIntroAndOpensTheExitBoxAfterIt) {
  EnterMenu();
  GameObject& exitBox = Object("exitBox");
  RunSeconds(1.0);
  PressBack();
  EXPECT_FALSE(exitBox.activeSelf());
  EXPECT_EQ(State(), BackState::none);
  RunSeconds(0.6);
  PressBack();
  EXPECT_TRUE(exitBox.activeSelf());
}

// Coins earned while away show as soon as the menu is entered again.
TEST_F(StartMenuTest, TheCoinBalanceIsShownAnewOnEveryEntry) {
  EnterIdleMenu();
  GameManager::Instance()->currentLevel = 2;
  GameManager::Instance()->SetCoins(48);
  // Changing the balance does not touch the text of the menu that is already loaded; the entry
  // that follows fills it in.
  EXPECT_EQ(menu().coinsText->text, "0");
  EnterMenu();
  EXPECT_EQ(menu().coinsText->text, "48");
}

// Leaves the menu for level 3 and comes back from its pause panel.
class ReturnTest : public StartMenuTest {
 protected:
  void ReturnFromLevel() {
    EnterIdleMenu();
    Loading::Instance()->LoadLevel(3);
    RunSeconds(1.5);
    ASSERT_EQ(engine->activeScene(), "Level_3");
    RunFrames(2);
    // Stopped time stands for the pause panel. The menu has to set the scale back to 1 itself,
    // which ReturningRestartsTimeClearsTheLevelAndSkipsTheFader checks.
    Time::SetTimeScale(0);
    Loading::Instance()->LoadMenu();
    // The wait is bounded in frames, so a load that does not finish ends after 200 of them and
    // fails at the assertion below.
    for (int frame = 0; frame < 200 && engine->activeScene() != "Menu"; ++frame) RunFrames(1);
    ASSERT_EQ(engine->activeScene(), "Menu");
    // The frame in which the new scene starts.
    RunFrames(1);
    started = Time::time();
  }
};

TEST_F(ReturnTest, ReturningRestartsTimeClearsTheLevelAndSkipsTheFader) {
  ReturnFromLevel();
  StartMenu& start = menu();
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(GameManager::Instance()->currentLevel, 0);
  EXPECT_FALSE(start.fader->gameObject().activeSelf());
  // The entry fade of scene loading shows the loading picture first.
  EXPECT_TRUE(Under("LoadingCanvas", "loadingScreen").activeSelf());
  bool faderSeen = false;
  // The condition answers false on purpose: FirstTimeWhen then runs the full 2.5 s, and the fader
  // is looked at in every frame instead of just at the end.
  FirstTimeWhen([&] {
    faderSeen = faderSeen || start.fader->gameObject().activeSelf();
    return false;
  }, 2.5);
  EXPECT_FALSE(faderSeen);
  EXPECT_FALSE(Under("LoadingCanvas", "loadingScreen").activeSelf());
  EXPECT_NEAR(glm::length(start.mainCamera->position() - Vec3(7, 0, 0)), 0, 1e-4f);
  EXPECT_NEAR(start.tabBar->localPosition().y, -398, 1e-3f);
  EXPECT_NEAR(start.sideBar->anchoredPosition().x, -56, 1e-3f);
}

const Moment returnMoments[] = {
    {"play button grows", 0.5, [](StartMenu& m) { return Bigger(m.playButton->localScale()); }},
    {"side bar moves in", 0.5, [](StartMenu& m) { return m.sideBar->anchoredPosition().x < 350; }},
    {"logo grows", 0.75, [](StartMenu& m) { return Bigger(m.quorvel->localScale()); }},
    {"tab bar rises", 0.75, [](StartMenu& m) { return m.tabBar->localPosition().y > -680; }},
    {"back key hands over", 0.75, [](StartMenu&) { return AndroidBack::CurrentState() == BackState::openExit; }},
    {"camera at rest", 2.0, [](StartMenu& m) { return glm::length(m.mainCamera->position() - Vec3(7, 0, 0)) < 1e-4f; }},
};

TEST_F(ReturnTest, TheReturnRunsOnItsTimelineWithinOneFrame) {
  ReturnFromLevel();
  ExpectTimeline(returnMoments, 3);
}

}  // namespace
}  // namespace qv::testing
