// The message box: it stops time, scales in in real time, takes the back
// key and gives back the state it found.

#include <gtest/gtest.h>

#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "loading_scenes.h"

namespace qv::testing {
namespace {

// Opens the message box over the menu scene and closes it by the back key, by its own button or
// directly. Open saves the back state in stateSave, sets dialogBox in its place and stops time;
// closing undoes both. Time stands still while the box is shown, so its animation has to run on
// real time.
class DialogTest : public ShellTest {
 protected:
  DialogTest() { Open("Menu"); }
  DialogBox& box() { return *DialogBox::Instance(); }
};

TEST_F(DialogTest, OpeningShowsTheTextStopsTimeAndScalesTheWindowInInRealTime) {
  back().state = BackState::openExit;
  box().Open("Level 4 could not be loaded");
  EXPECT_TRUE(box().dialogBox->activeSelf());
  EXPECT_EQ(box().textDialogBox->text, "Level 4 could not be loaded");
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_EQ(back().state, BackState::dialogBox);
  EXPECT_EQ(back().stateSave, BackState::openExit);
  EXPECT_TRUE(HeardCue(Cues(), "Warning"));
  EXPECT_FLOAT_EQ(box().window->localScale().x, 0.5f);
  // The time scale is 0 here, so a tween in scaled time would still stand at 0.5.
  RunFor(0.25);
  EXPECT_FLOAT_EQ(box().window->localScale().x, 1);
  EXPECT_NEAR(box().blackout->color().a, 0.7f, 0.001f);
}

// The value none is among the cases to show that it is restored like the others, not replaced by a
// default.
class DialogBack : public DialogTest, public ::testing::WithParamInterface<BackState> {};

TEST_P(DialogBack, BackClosesTheBoxRestartsTimeAndRestoresTheStateFoundAtOpening) {
  back().state = GetParam();
  box().Open("Try again");
  RunFor(0.1);
  // Discards the cues of the opening, so the Click checked below can only come from closing.
  Cues();
  PressBack();
  EXPECT_FALSE(box().dialogBox->activeSelf());
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(back().state, GetParam());
  EXPECT_TRUE(HeardCue(Cues(), "Click"));
}

INSTANTIATE_TEST_SUITE_P(States, DialogBack,
                         ::testing::Values(BackState::openExit, BackState::levels, BackState::none));

TEST_F(DialogTest, TheBoxButtonClosesItLikeTheBackKey) {
  back().state = BackState::openExit;
  box().Open("Hello");
  GameObject* close = nullptr;
  for (GameObject* object : engine->LiveObjects()) {
    // Requires a Button as well as the name, so another object called "Close" is passed over.
    if (object->name() == "Close" && object->GetComponent<Button>()) close = object;
  }
  ASSERT_NE(close, nullptr);
  close->GetComponent<Button>()->Click();
  EXPECT_FALSE(box().dialogBox->activeSelf());
  EXPECT_EQ(back().state, BackState::openExit);
  EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(DialogTest, ReopeningStartsTheWindowSmallAndTheBlackoutClearAgain) {
  box().Open("One");
  RunFor(0.3);
  box().Close();
  box().Open("Two");
  EXPECT_FLOAT_EQ(box().window->localScale().x, 0.5f);
  EXPECT_EQ(box().blackout->color(), Color(0, 0, 0, 0));
}

TEST_F(DialogTest, ASecondMessageBoxRemovesItselfOnCreation) {
  DialogBox* first = DialogBox::Instance();
  engine->CreateObject("copy").AddComponent<DialogBox>();
  EXPECT_EQ(DialogBox::Instance(), first);
  // No frame has run since AddComponent, so the copy must be gone as soon as it is created.
  EXPECT_EQ(engine->Find("copy"), nullptr);
}

}  // namespace
}  // namespace qv::testing
