// The back key in the menu: the exit box opening and closing, the 0.3 s
// lock-outs while screens slide, the hand-over to a screen and back, and
// the panel convention's slides.

#include <gtest/gtest.h>

#include <sstream>

#include "engine/console/console.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "game/scenes/ui_kit.h"
#include "game/shell/disable_menu_buttons.h"
#include "game/shell/panel_screen.h"
#include "game/shell/shell_commands.h"
#include "loading_scenes.h"

namespace qv::testing {
namespace {

// A screen that follows the convention as the about screen does.
class InfoScreen : public PanelScreen {
  QV_COMPONENT("InfoScreen")
 public:
  // Counts the ReportOpened calls, so that a test can tell one report from two.
  int opened = 0;

 protected:
  std::string_view PanelName() const override { return "info"; }
  BackState OwnBackState() const override { return BackState::info; }
  Vec3 OpenPosition() const override { return {0, -16, 0}; }
  void ReportOpened() override { ++opened; }
};

// Overrides neither the open position nor the report, so it shows the base class defaults: its
// panel rests at y 0, where InfoScreen's rests at -16.
class StatisticScreen : public PanelScreen {
  QV_COMPONENT("StatisticScreen")
 protected:
  std::string_view PanelName() const override { return "statistic"; }
  BackState OwnBackState() const override { return BackState::statistic; }
};

class BackKeyTest : public ShellTest {
 protected:
  // The ShellTest constructor has already added a "Menu". The tests rely on this later one being
  // opened, because only BuildMenu sets info, statistic and playButton.
  BackKeyTest() {
    scenes->Add("Menu", [this](Engine& e) { BuildMenu(e); });
    Open("Menu");
  }

  // Puts the screen on a holder of its own, apart from the panel, so the component stays on an
  // active object while its panel is hidden. Both button slots get the same playButton, which is
  // enough to see the menu buttons being locked and released.
  template <class Screen>
  Screen* AddScreen(Engine& e, const char* name, Transform& canvas, GameObject& mainMenu, Image& blackout) {
    GameObject& holder = e.CreateObject(std::string(name) + "Screen");
    auto* buttons = holder.AddComponent<DisableMenuButtons>();
    buttons->play = playButton;
    buttons->info = playButton;
    auto* screen = holder.AddComponent<Screen>();
    screen->panel = &ui::MakePanel(e, name, canvas, {0, 0}, {1600, 900});
    screen->mainMenu = &mainMenu;
    screen->blackout = &blackout;
    return screen;
  }

  void BuildMenu(Engine& e) {
    ShellObjects shell = BuildShellObjects(e, {true});
    GameObject& canvas = ui::MakeCanvas(e, "MenuCanvas");
    GameObject& mainMenu = ui::MakeFullScreen(e, "mainMenu", canvas.transform());
    // Has to come before the AddScreen calls, which copy this pointer into the DisableMenuButtons
    // of both screens.
    playButton = ui::MakeButton(e, "Play", mainMenu.transform(), {0, 0}, {400, 120}, {}, nullptr).GetComponent<Button>();
    GameObject& blackout = ui::MakeCover(e, "blackout", canvas.transform(), {0, 0, 0, 0});
    Image& shade = *blackout.GetComponent<Image>();
    info = AddScreen<InfoScreen>(e, "info", canvas.transform(), mainMenu, shade);
    statistic = AddScreen<StatisticScreen>(e, "statistic", canvas.transform(), mainMenu, shade);
    // Gives the back handler the screens to close; a press in state info ends in this one closing.
    shell.back->infoScript = info;
    shell.back->statisticScript = statistic;
  }

  // The menu intro has ended.
  void IdleMenu() { back().state = BackState::openExit; }
  GameObject& exitBox() { return *back().exitBox; }

  InfoScreen* info = nullptr;
  StatisticScreen* statistic = nullptr;
  Button* playButton = nullptr;
};

TEST_F(BackKeyTest, BackInTheIdleMenuOpensTheExitBoxALaterPressClosesItWithAClickAndAThirdOpensItAgain) {
  IdleMenu();
  PressBack();
  EXPECT_TRUE(exitBox().activeSelf());
  EXPECT_TRUE(HeardCue(Cues(), "Warning"));
  // The state changes late: it stays openExit until the box has been open for 0.3 s and only then
  // becomes closeExit, which makes the next press close the box.
  EXPECT_EQ(back().state, BackState::openExit);
  RunFor(0.3);
  EXPECT_EQ(back().state, BackState::closeExit);
  EXPECT_FLOAT_EQ(back().window->localScale().x, 1);
  EXPECT_NEAR(back().blackout->color().a, 0.7f, 0.001f);
  PressBack();
  EXPECT_FALSE(exitBox().activeSelf());
  EXPECT_TRUE(HeardCue(Cues(), "Click"));
  // Closing has no lock-out. The state is openExit at once, and the window is small and the
  // blackout clear again, so the very next press can open the box afresh.
  EXPECT_EQ(back().state, BackState::openExit);
  EXPECT_FLOAT_EQ(back().window->localScale().x, 0.5f);
  EXPECT_EQ(back().blackout->color(), Color(0, 0, 0, 0));
  PressBack();
  EXPECT_TRUE(exitBox().activeSelf());
}

// The second press comes while the state is still openExit, so it takes the opening path again
// instead of closing. The box must still reach closeExit afterwards, or the back key could no
// longer close it.
TEST_F(BackKeyTest, ASecondPressWithinTheLockOutOpensTheExitBoxAgainAndItStillCloses) {
  IdleMenu();
  PressBack();
  RunFor(0.1);
  PressBack();
  EXPECT_TRUE(exitBox().activeSelf());
  EXPECT_EQ(back().state, BackState::openExit);
  RunFor(0.3);
  EXPECT_EQ(back().state, BackState::closeExit);
}

TEST_F(BackKeyTest, TheConfirmButtonQuitsAndLogsExitApp) {
  IdleMenu();
  PressBack();
  RunFor(0.3);
  // Drops the earlier log lines, so the exact comparison below sees only what the click wrote.
  Log::TakeRecent();
  engine->Find("ExitGame")->GetComponent<Button>()->Click();
  EXPECT_TRUE(engine->quitRequested());
  EXPECT_EQ(Log::TakeRecent(), std::vector<std::string>{"Exit App"});
}

TEST_F(BackKeyTest, TheCancelButtonClosesTheExitBox) {
  IdleMenu();
  PressBack();
  RunFor(0.3);
  engine->Find("CloseExit")->GetComponent<Button>()->Click();
  EXPECT_FALSE(exitBox().activeSelf());
  EXPECT_EQ(back().state, BackState::openExit);
}

// Open sets the state to none and hands it to the screen 0.3 s, or 18 frames, later. The ignored
// press comes after 12 frames and takes one itself; 6 more make 19, just past the hand-over.
// Closing goes through none in the same way before the menu gets openExit back.
TEST_F(BackKeyTest, BackWithinTheLockOutAfterAScreenOpensDoesNothingAndAfterItClosesTheScreen) {
  IdleMenu();
  info->Open();
  EXPECT_EQ(back().state, BackState::none);
  RunFor(0.2);
  PressBack();
  EXPECT_TRUE(info->panel->activeSelf());
  EXPECT_FALSE(exitBox().activeSelf());
  RunFor(0.1);
  EXPECT_EQ(back().state, BackState::info);
  PressBack();
  EXPECT_EQ(back().state, BackState::none);
  RunFor(0.3);
  EXPECT_EQ(back().state, BackState::openExit);
  EXPECT_FALSE(info->panel->activeSelf());
  EXPECT_FALSE(info->blackout->enabled());
}

struct PanelCase {
  bool info;  // else the statistics screen
  float restingY;
};

class PanelRest : public BackKeyTest, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(PanelRest, AnOpenedPanelRestsAtItsPositionOverTheBlackoutAndTheMainMenuLeavesAtTheTop) {
  // The two screen types are unrelated pointers, so one arm is cast to the base to give the
  // conditional a common type.
  PanelScreen* screen = GetParam().info ? static_cast<PanelScreen*>(info) : statistic;
  IdleMenu();
  // A closed panel waits 1080 units below the centre and returns there after closing.
  EXPECT_FLOAT_EQ(screen->_panel->localPosition().y, -1080);
  screen->Open();
  EXPECT_FALSE(playButton->interactable);
  EXPECT_TRUE(HeardCue(Cues(), "Click"));
  // The slides are over within 0.25 s, before the 0.3 s key lock-out ends.
  RunFor(0.25);
  EXPECT_NEAR(screen->_panel->localPosition().y, GetParam().restingY, 0.01f);
  EXPECT_NEAR(screen->blackout->color().a, 0.7f, 0.001f);
  EXPECT_FALSE(screen->mainMenu->activeSelf());
  screen->Close();
  // The main menu is active as soon as Close is called, because it has to be visible while it
  // slides back. The panel is the other way round and is deactivated only once its own slide is
  // over.
  EXPECT_TRUE(screen->mainMenu->activeSelf());
  EXPECT_TRUE(playButton->interactable);
  RunFor(0.25);
  EXPECT_NEAR(screen->_panel->localPosition().y, -1080, 0.01f);
  EXPECT_NEAR(screen->_mainMenu->localPosition().y, 0, 0.01f);
  EXPECT_FALSE(screen->panel->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Screens, PanelRest, ::testing::Values(PanelCase{true, -16}, PanelCase{false, 0}));

TEST_F(BackKeyTest, OpeningAScreenReportsItsEventOnce) {
  IdleMenu();
  info->Open();
  EXPECT_EQ(info->opened, 1);
}

// The hand-over is a plain delayed write that does not look at the current state. After 6 frames
// the test sets levels, and 12 frames later, at 0.3 s, info replaces it. Code that sets the state
// this soon after Open loses its value.
TEST_F(BackKeyTest, ALateHandOverOverwritesAStateSetInBetween) {
  IdleMenu();
  info->Open();
  RunFor(0.1);
  back().state = BackState::levels;
  RunFor(0.2);
  EXPECT_EQ(back().state, BackState::info);
}

// IdleMenu is left out on purpose here: the state is still none from the scene's start.
TEST_F(BackKeyTest, BackInStateNoneDoesNothing) {
  PressBack();
  EXPECT_FALSE(exitBox().activeSelf());
  EXPECT_EQ(back().state, BackState::none);
  EXPECT_TRUE(Cues().empty());
}

TEST_F(BackKeyTest, LoadingASceneGivesTheBackKeyToTheNewScenesHandlerInStateNone) {
  IdleMenu();
  // Kept only to compare addresses after the load; it is not dereferenced.
  AndroidBack* menuBack = &back();
  loading().LoadLevel(3);
  RunFor(1.3);
  ASSERT_EQ(engine->activeScene(), "Level_3");
  RunFrames(1);
  EXPECT_NE(AndroidBack::Instance(), menuBack);
  EXPECT_EQ(back().state, BackState::none);
  EXPECT_EQ(back().levelName, "Level_3");
}

TEST_F(BackKeyTest, TheConsolePrintsTheBackStateByName) {
  std::ostringstream out, err;
  Console console(*engine, out, err);
  RegisterShellCommands(console);
  IdleMenu();
  console.Execute("print backstate");
  PressBack();
  RunFor(0.3);
  console.Execute("print backstate");
  // The exact text fixes the format too: the state's name rather than its number, with one line
  // for each print.
  EXPECT_EQ(out.str(), "backstate = openExit\nbackstate = closeExit\n");
}

}  // namespace
}  // namespace qv::testing
