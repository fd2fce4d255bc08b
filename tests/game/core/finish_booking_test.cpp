// What a finish books under the black fade: coins for every star, the
// level's grade that never goes down, and the next level opened only by a
// passing finish.

#include <cmath>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/core/shine.h"
#include "finish_fixture.h"

namespace qv::testing {
namespace {

constexpr double afterFinish = 5.5;  // the whole sequence, rating prompt included

// Progress values as the cases use them: 0 is a level not yet opened, 1 is open without a passing
// finish, and 2 to 4 stand for one to three marks.
struct BookingCase {
  const char* name;
  int level;
  int starsTotal;
  int collected;
  int progressBefore;
  int nextBefore;
  int progressAfter;
  int nextAfter;
  bool passes;
};

// Lets GoogleTest print a case by its name in failure messages.
std::ostream& operator<<(std::ostream& out, const BookingCase& c) { return out << c.name; }

class FinishBooking : public FinishTest, public ::testing::WithParamInterface<BookingCase> {};

TEST_P(FinishBooking, PaysFourCoinsPerStarAndRaisesProgressOnlyForAPassingFinish) {
  const BookingCase& c = GetParam();
  // Starting from 10 rather than 0 shows that the pay is added to the purse and does not replace
  // it: 3 stars give 10 + 12 = 22.
  game->SetCoins(10);
  Prefs::SetInt(pref::LevelProgressKey(c.level), c.progressBefore);
  // The last level has no successor, and writing a key for one here would spoil the HasKey check
  // below.
  if (c.level < pref::levelCount) Prefs::SetInt(pref::LevelProgressKey(c.level + 1), c.nextBefore);
  OpenLevel(c.level, c.starsTotal);
  TapToStart();
  FinishWith(c.collected);
  RunSeconds(afterFinish);

  EXPECT_EQ(game->Coins(), 10 + 4 * c.collected);
  // The stored coins are a float, so they are rounded before being compared with the whole number.
  EXPECT_EQ(std::lround(pref::coins.Get()), 10 + 4 * c.collected);
  EXPECT_EQ(Prefs::GetInt(pref::LevelProgressKey(c.level)), c.progressAfter);
  if (c.level < pref::levelCount) {
    EXPECT_EQ(Prefs::GetInt(pref::LevelProgressKey(c.level + 1)), c.nextAfter);
  } else {
    EXPECT_FALSE(Prefs::HasKey(pref::LevelProgressKey(c.level + 1)));
  }
  EXPECT_EQ(gameplay->resumeState, Gameplay::resumeFinish);
  EXPECT_FALSE(game->restartLevel);
  EXPECT_EQ(gameplay->FinishPasses(), c.passes);
  EXPECT_EQ(Named("resume").GetComponent<Button>()->interactable, c.passes);
  EXPECT_EQ(Named("resumeShine").GetComponent<Shine>()->enabled(), c.passes);
  // Progress is one more than the marks, so 3 means two marks. This holds for a first pass only: a
  // replay with 4 of 12 stars keeps progress 4 but earns one mark, which is why the comparison
  // below is limited to levels not passed before.
  const int marks = c.passes ? c.progressAfter - 1 : 0;
  const int shownMarks = Shown("finishBall1") + Shown("finishBall2") + Shown("finishBall3");
  // Replays show the marks of this finish, not the best grade.
  if (c.progressBefore < 2) {
    EXPECT_EQ(shownMarks, marks);
  }
}

// With 12 stars the marks need 4, 6 and 12, so 11 still gives two and progress 3. With 2 stars the
// first threshold is 2 / 3 = 0, so collecting none passes with one mark. With no stars at all
// every threshold is 0 and the finish earns all three.
INSTANTIATE_TEST_SUITE_P(
    Cases, FinishBooking,
    ::testing::Values(
        BookingCase{"ThreeOfTwelveDoesNotPass", 4, 12, 3, 1, 0, 1, 0, false},
        BookingCase{"FourOfTwelveGivesOneMark", 4, 12, 4, 1, 0, 2, 1, true},
        BookingCase{"SixOfTwelveGivesTwoMarks", 4, 12, 6, 1, 0, 3, 1, true},
        BookingCase{"AllTwelveGiveThreeMarks", 4, 12, 12, 1, 0, 4, 1, true},
        BookingCase{"ElevenOfTwelveStaysAtTwoMarks", 4, 12, 11, 1, 0, 3, 1, true},
        BookingCase{"ReplayWithFewerStarsLowersNothing", 4, 12, 4, 4, 3, 4, 3, true},
        BookingCase{"FailedReplayLowersNothing", 4, 12, 0, 3, 2, 3, 2, false},
        BookingCase{"NoStarsPassesWithThreeMarks", 4, 0, 0, 1, 0, 4, 1, true},
        BookingCase{"OneOfFiveGivesOneMark", 4, 5, 1, 1, 0, 2, 1, true},
        BookingCase{"OneOfTwoGivesTwoMarks", 4, 2, 1, 1, 0, 3, 1, true},
        BookingCase{"NoneOfTwoStillPasses", 4, 2, 0, 1, 0, 2, 1, true},
        BookingCase{"LastLevelOpensNoFurtherLevel", 30, 6, 6, 1, 0, 4, 0, true}),
    [](const ::testing::TestParamInfo<BookingCase>& info) { return std::string(info.param.name); });

TEST_F(FinishTest, ThresholdsAreTheStarCountDividedByThreeAndTwoRoundedDown) {
  struct Case {
    int total, one, two, three;
  };
  // Integer division: 7 stars give 7 / 3 = 2, 7 / 2 = 3 and, for the third mark, all 7. Each case
  // reloads the level with its own number of stars.
  for (const Case c : {Case{0, 0, 0, 0}, Case{2, 0, 1, 2}, Case{5, 1, 2, 5}, Case{12, 4, 6, 12}, Case{7, 2, 3, 7}}) {
    OpenLevel(4, c.total);
    EXPECT_EQ(gameplay->starsTotal, c.total);
    EXPECT_EQ(gameplay->starsComplete1, c.one) << c.total;
    EXPECT_EQ(gameplay->starsComplete2, c.two) << c.total;
    EXPECT_EQ(gameplay->starsComplete3, c.three) << c.total;
  }
}

TEST_F(FinishTest, AFailedFinishGreysTheNextButtonAndStillCountsTheThrow) {
  // 3 of 12 stars is one short of the first threshold of 4, yet the throw count must still go from
  // 7 to 8.
  pref::throwsToBasket.Set(7);
  OpenLevel(4, 12);
  TapToStart();
  FinishWith(3);
  RunSeconds(afterFinish);
  const Image& face = *Named("resume").GetComponent<Image>();
  EXPECT_EQ(face.sprite, gameplay->resumeInactive);
  EXPECT_EQ(face.color(), gameplay->resumeInactiveColor);
  EXPECT_FLOAT_EQ(pref::throwsToBasket.Get(), 8);
  // The inert button leads nowhere.
  Named("resume").GetComponent<Button>()->Click();
  // Gives a scene change time to happen, so that staying on Level_4 means the click was ignored.
  RunSeconds(3);
  EXPECT_EQ(engine->activeScene(), "Level_4");
}

TEST_F(FinishTest, TheNextButtonLoadsTheNextLevelAndAfterTheLastOneTheMenu) {
  // Collecting all 3 stars passes in both levels, so the button is live. Level 30 must lead to the
  // menu, since no Level_31 is in the scene catalog.
  for (const auto& [level, scene] : {std::pair{4, "Level_5"}, std::pair{30, "Menu"}}) {
    OpenLevel(level, 3);
    TapToStart();
    FinishWith(3);
    RunSeconds(afterFinish);
    Named("resume").GetComponent<Button>()->Click();
    RunSeconds(4);
    EXPECT_EQ(engine->activeScene(), scene) << level;
  }
}

TEST_F(FinishTest, TheBookingHappensOnceUnderTheBlackScreen) {
  game->SetCoins(0);
  OpenLevel(4, 12);
  TapToStart();
  FinishWith(5);
  // The booking and the panel must both come between 3.4 and 3.6 seconds after the finish: 5 stars
  // at 4 coins make 20. The 5 further seconds would show a second payment as 40.
  RunSeconds(3.4);
  EXPECT_EQ(game->Coins(), 0);
  EXPECT_FALSE(Shown("finish"));
  RunSeconds(0.2);
  EXPECT_EQ(game->Coins(), 20);
  EXPECT_TRUE(Shown("finish"));
  RunSeconds(5);
  EXPECT_EQ(game->Coins(), 20);
}

}  // namespace
}  // namespace qv::testing
