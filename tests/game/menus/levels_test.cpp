// The level selection: the play button's shortcut to level 1, the page and
// episode that open by progress, page and episode switching, the faces of
// the level buttons from saved progress, and the panel's hand-over of the
// back key.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/menus/level_button.h"
#include "game/menus/levels.h"
#include "game/menus/main_menu.h"
#include "menu_fixture.h"

namespace qv::testing {
namespace {

class LevelsTest : public MenuTest {
 protected:
  // Looked up on each call, so a test that enters the menu several times does not hold on to a
  // screen from an earlier entry.
  Levels& levels() { return Find<Levels>(); }
  GameObject& Play() { return Object("Play"); }
  // Needs level 1 to be finished, since Play otherwise starts that level directly. The half second
  // covers both the opening and the hand-over of the back key.
  void OpenLevels() {
    Tap(Play());
    RunSeconds(0.5);
  }
  // The pages lie side by side on one strip: it rests at x = 617.5 for page 0 and 2000 further
  // left, at -1382.5, for page 1.
  float StripX() { return levels().levelPages->localPosition().x; }
  LevelButton& ButtonOf(int level) {
    return *Object("LevelButton_" + std::to_string(level)).GetComponent<LevelButton>();
  }
  // Counts exact matches, for lists that may hold other entries as well.
  int Count(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }
};

TEST_F(LevelsTest, PlayStartsLevelOneDirectlyUntilItIsFinished) {
  EnterIdleMenu();
  Tap(Play());
  EXPECT_FALSE(Object("episodes").activeSelf());
  EXPECT_EQ(State(), BackState::none);
  // Kept in a variable because taking the events empties the record; a second call would find
  // nothing to count.
  const auto sent = TakeEvents();
  EXPECT_EQ(Count(sent, "SelectedLevel_1"), 1);
  EXPECT_EQ(Count(sent, "Play"), 1);
  // The level comes up after a delay, not within the tap, so the scene is checked 1.4 s later.
  RunSeconds(1.4);
  EXPECT_EQ(engine->activeScene(), "Level_1");
}

TEST_F(LevelsTest, PlayOpensTheSelectionOnceLevelOneIsFinished) {
  FinishLevelsUpTo(1);
  EnterIdleMenu();
  Tap(Play());
  Levels& screen = levels();
  EXPECT_TRUE(Object("episodes").activeSelf());
  // Between the tap and the end of the opening no screen owns the back key; it passes to the level
  // selection during the half second below.
  EXPECT_EQ(State(), BackState::none);
  EXPECT_EQ(TakeEvents(), std::vector<std::string>{"Play"});
  RunSeconds(0.5);
  EXPECT_EQ(engine->activeScene(), "Menu");
  EXPECT_EQ(screen._panel->localPosition(), Vec3(0, 0, 0));
  EXPECT_FALSE(Object("mainMenu").activeSelf());
  EXPECT_NEAR(screen.blackout->color().a, 0.7f, 1e-4f);
  EXPECT_EQ(State(), BackState::levels);
  // The main menu's buttons are out of use for as long as the selection is open.
  EXPECT_FALSE(Under("mainMenu", "Balls").GetComponent<Button>()->interactable);
  EXPECT_FALSE(Play().GetComponent<Button>()->interactable);
}

struct OpeningCase {
  const char* name;
  int finishedUpTo;
  const char* title;
  int page;
  float stripX;
  bool next;
  bool back;
  bool episode1Shown;
};

// The values sit on both sides of each change. Level 9 finished still opens page 0, level 10 opens
// page 1; level 19 stays in the first episode, level 20 opens the second at page 0, where neither
// arrow is shown.
const OpeningCase openingCases[] = {
    {"level 1 finished", 1, "MOUNTAINS", 0, 617.5f, true, false, true},
    {"level 9 finished", 9, "MOUNTAINS", 0, 617.5f, true, false, true},
    {"level 10 finished", 10, "MOUNTAINS", 1, 617.5f - 2000, false, true, true},
    {"level 19 finished", 19, "MOUNTAINS", 1, 617.5f - 2000, false, true, true},
    {"level 20 finished", 20, "CANYON", 0, 617.5f, false, false, false},
};

TEST_F(LevelsTest, TheScreenOpensOnThePageAndEpisodeThatProgressAsksFor) {
  // The cases run in order of rising progress within one test, each entering the menu again so
  // that the screen opens afresh.
  for (const OpeningCase& c : openingCases) {
    SCOPED_TRACE(c.name);
    FinishLevelsUpTo(c.finishedUpTo);
    EnterIdleMenu();
    OpenLevels();
    Levels& screen = levels();
    EXPECT_EQ(screen.episodeTitle->text, c.title);
    EXPECT_EQ(screen.currentPage, c.page);
    EXPECT_FLOAT_EQ(StripX(), c.stripX);
    EXPECT_EQ(screen.nextButton->activeSelf(), c.next);
    EXPECT_EQ(screen.backButton->activeSelf(), c.back);
    EXPECT_EQ(screen.levelsEpisode1->activeSelf(), c.episode1Shown);
    EXPECT_EQ(screen.levelsEpisode2->activeSelf(), !c.episode1Shown);
    // The lighter tint marks the button of the episode on show.
    EXPECT_EQ(screen.buttonEpisode1->color(), c.episode1Shown ? screen.lightBlueTint : screen.blueTint);
  }
}

TEST_F(LevelsTest, ArrowsSlideThePagesInHalfASecondAndSwapEachOther) {
  FinishLevelsUpTo(3);
  EnterIdleMenu();
  OpenLevels();
  TakeCues();
  Tap(Under("episodes", "Next"));
  // Page index and arrows change with the tap itself; the strip catches up during the following
  // half second.
  EXPECT_EQ(levels().currentPage, 1);
  EXPECT_FALSE(levels().nextButton->activeSelf());
  EXPECT_TRUE(levels().backButton->activeSelf());
  EXPECT_EQ(Count(TakeCues(), "cue Click"), 1);
  RunSeconds(0.25);
  // Half way through the slide the strip has to be strictly between its two resting places, which
  // rules out a jump.
  EXPECT_GT(StripX(), 617.5f - 2000);
  EXPECT_LT(StripX(), 617.5f);
  RunSeconds(0.3);
  EXPECT_FLOAT_EQ(StripX(), 617.5f - 2000);
  Tap(Under("episodes", "Back"));
  RunSeconds(0.55);
  EXPECT_EQ(levels().currentPage, 0);
  EXPECT_FLOAT_EQ(StripX(), 617.5f);
  EXPECT_TRUE(levels().nextButton->activeSelf());
  EXPECT_FALSE(levels().backButton->activeSelf());
}

TEST_F(LevelsTest, EpisodeTwoIsLockedUntilLevelTwentyIsFinished) {
  FinishLevelsUpTo(19);
  EnterIdleMenu();
  OpenLevels();
  // The tap is not ignored: the second group is shown, with its buttons locked and the title
  // saying so.
  Tap(Object("buttonEpisode2"));
  Levels& screen = levels();
  EXPECT_EQ(screen.episodeTitle->text, "EPISODE LOCKED");
  EXPECT_FALSE(screen.nextButton->activeSelf());
  EXPECT_FALSE(screen.backButton->activeSelf());
  EXPECT_TRUE(screen.levelsEpisode2->activeSelf());
  // Its buttons read their progress the first time the group shows.
  EXPECT_EQ(ButtonOf(21).levelProgress, 0);
  EXPECT_TRUE(ButtonOf(21).lockButton->activeSelf());
  EXPECT_FALSE(ButtonOf(21).unlockButton->activeSelf());
  EXPECT_EQ(screen.buttonEpisode2->color(), screen.lightBlueTint);
}

TEST_F(LevelsTest, SwitchingEpisodesShowsPageOneButKeepsThePageIndex) {
  FinishLevelsUpTo(12);
  EnterIdleMenu();
  OpenLevels();
  ASSERT_EQ(levels().currentPage, 1);
  // Going to episode two and back puts the strip at page 0 while currentPage stays 1. The Next
  // arrow is offered again, and tapping it slides the strip to -1382.5 without raising the index
  // to 2.
  Tap(Object("buttonEpisode2"));
  Tap(Object("buttonEpisode1"));
  EXPECT_FLOAT_EQ(StripX(), 617.5f);
  EXPECT_EQ(levels().currentPage, 1);
  EXPECT_TRUE(levels().nextButton->activeSelf());
  EXPECT_EQ(levels().episodeTitle->text, "MOUNTAINS");
  Tap(Under("episodes", "Next"));
  RunSeconds(0.55);
  EXPECT_EQ(levels().currentPage, 1);
  EXPECT_FLOAT_EQ(StripX(), 617.5f - 2000);
  EXPECT_TRUE(levels().backButton->activeSelf());
}

struct FaceCase {
  int progress;
  bool locked;
  bool open;
  // Number of balls shown on the open button: progress 2, 3 and 4 give one, two and three, while
  // progress 1 means open with none.
  int marks;
};

// 7 is no progress value: the button keeps the faces the scene built.
const FaceCase faceCases[] = {
    {0, true, false, 0}, {1, false, true, 0}, {2, false, true, 1},
    {3, false, true, 2}, {4, false, true, 3}, {7, false, true, 0},
};

TEST_F(LevelsTest, LevelButtonsShowTheirSavedProgress) {
  // Case i goes to level i + 2, so the six cases take levels 2 to 7 and level 1 stays free for a
  // finished value. The progress is saved before the menu is entered, because the buttons take
  // their faces from it.
  for (std::size_t i = 0; i < std::size(faceCases); ++i) SetProgress(static_cast<int>(i) + 2, faceCases[i].progress);
  SetProgress(1, 2);
  EnterMenu();
  for (std::size_t i = 0; i < std::size(faceCases); ++i) {
    const FaceCase& c = faceCases[i];
    SCOPED_TRACE("progress " + std::to_string(c.progress));
    LevelButton& button = ButtonOf(static_cast<int>(i) + 2);
    EXPECT_EQ(button.levelPrefs, "Comp_" + std::to_string(i + 2) + "_ep1");
    EXPECT_EQ(button.levelProgress, c.progress);
    EXPECT_EQ(button.lockButton->activeSelf(), c.locked);
    EXPECT_EQ(button.unlockButton->activeSelf(), c.open);
    // Each activeSelf() adds 0 or 1. The sum checks how many balls are shown, not which ones.
    const int marks = button.ball1->activeSelf() + button.ball2->activeSelf() + button.ball3->activeSelf();
    EXPECT_EQ(marks, c.marks);
  }
}

TEST_F(LevelsTest, AnOpenLevelButtonStartsItsLevel) {
  // With level 6 finished, level 7 is the next one open, and it lies on page 0, where the screen
  // opens.
  FinishLevelsUpTo(6);
  EnterIdleMenu();
  OpenLevels();
  // Drops the event and the sounds left from opening the screen, so that what follows comes from
  // the level button.
  TakeEvents();
  TakeCues();
  Tap(Object("LevelButton_7"));
  EXPECT_EQ(State(), BackState::none);
  EXPECT_EQ(TakeEvents(), std::vector<std::string>{"SelectedLevel_7"});
  EXPECT_EQ(Count(TakeCues(), "cue Click"), 1);
  RunSeconds(1.4);
  EXPECT_EQ(engine->activeScene(), "Level_7");
}

TEST_F(LevelsTest, TheBackKeyClosesTheScreenOnlyAfterItsHandOver) {
  FinishLevelsUpTo(2);
  EnterIdleMenu();
  Tap(Play());
  RunSeconds(0.2);
  // At 0.2 s the screen does not own the back key yet, so this press must be lost. The checks 0.1
  // s later find the panel in place and the hand-over done.
  PressBack();
  RunSeconds(0.1);
  EXPECT_EQ(levels()._panel->localPosition(), Vec3(0, 0, 0));
  EXPECT_FALSE(Object("mainMenu").activeSelf());
  ASSERT_EQ(State(), BackState::levels);
  PressBack();
  // The main menu is back at once and the key belongs to nobody while the panel slides out. The
  // panel is gone after 0.26 s, and the main menu holds the key again 0.05 s later.
  EXPECT_TRUE(Object("mainMenu").activeSelf());
  EXPECT_EQ(State(), BackState::none);
  RunSeconds(0.26);
  EXPECT_FALSE(Object("episodes").activeSelf());
  EXPECT_FALSE(levels().blackout->enabled());
  EXPECT_EQ(levels()._panel->localPosition(), Vec3(0, -1080, 0));
  EXPECT_EQ(Object("mainMenu").transform().localPosition(), Vec3(0, 0, 0));
  EXPECT_TRUE(Play().GetComponent<Button>()->interactable);
  RunSeconds(0.05);
  EXPECT_EQ(State(), BackState::openExit);
}

// A tab button is offered exactly when the scene carries its screen, and
// closing the level selection gives back only the buttons it took.
TEST_F(LevelsTest, TabButtonsAreOfferedOnlyForScreensTheMenuCarries) {
  FinishLevelsUpTo(2);
  EnterIdleMenu();
  const MainMenu& menu = Find<MainMenu>();
  // The expected values come from the menu's own references, so the test holds whichever of these
  // screens the scene carries.
  const std::pair<const char*, bool> tabs[] = {{"Balls", bool(menu.ballsScript)},
                                               {"Statistic", bool(menu.statisticScript)},
                                               {"Settings", bool(menu.settingsScript)},
                                               {"Info", bool(menu.infoScript)}};
  OpenLevels();
  // Opening the selection took the tab buttons out of use. Closing it must not simply switch every
  // one on, since a tab without a screen has to stay out of use.
  Tap(Under("episodes", "Close"));
  RunSeconds(0.5);
  for (const auto& [name, offered] : tabs) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Under("mainMenu", name).GetComponent<Button>()->interactable, offered);
  }
  EXPECT_TRUE(Play().GetComponent<Button>()->interactable);
  EXPECT_EQ(State(), BackState::openExit);
}

}  // namespace
}  // namespace qv::testing
