// The rating prompt of the finish panel: on every fifth throw of the
// player's life, for a passing finish, until the player has used it once.

#include "engine/ui/button.h"
#include "game/services/store_links.h"
#include "finish_fixture.h"

namespace qv::testing {
namespace {

// throwsBefore is the count before this finish, which adds one itself: 4 makes this the fifth
// throw.
struct PromptCase {
  const char* name;
  float throwsBefore;
  int rateMeFinish;
  int collected;  // of 12
  bool prompt;
};

class FinishRating : public FinishTest, public ::testing::WithParamInterface<PromptCase> {};

TEST_P(FinishRating, ThePromptComesOnEveryFifthPassingThrowUntilUsed) {
  const PromptCase& c = GetParam();
  pref::throwsToBasket.Set(c.throwsBefore);
  pref::rateMeFinish.Set(c.rateMeFinish);
  OpenLevel(4, 12);
  TapToStart();
  ASSERT_TRUE(FinishWith(c.collected));
  // Long enough for the prompt to have grown to full size, so its scale can be checked as settled.
  RunSeconds(6.5);
  EXPECT_FLOAT_EQ(pref::throwsToBasket.Get(), c.throwsBefore + 1);
  EXPECT_EQ(Shown("rateMe"), c.prompt);
  const Vec3 scale = Named("rateMe").transform().localScale();
  if (c.prompt) {
    EXPECT_NEAR(scale.x, 1, 0.01f);
  } else {
    // A prompt that was not offered must still have its parked scale, not just be hidden.
    EXPECT_EQ(scale, Gameplay::rateMeParked);
  }
}

// 9 throws become 10, a multiple of five, and 4 of 12 stars just passes, so the prompt comes. The
// last two cases also reach the fifth throw; one is stopped by the stored rating, the other by 3
// stars being too few to pass, though its throw is counted.
INSTANTIATE_TEST_SUITE_P(Cases, FinishRating,
                         ::testing::Values(PromptCase{"FifthThrow", 4, 0, 12, true},
                                           PromptCase{"TenthThrowWithOneMark", 9, 0, 4, true},
                                           PromptCase{"FourthThrow", 3, 0, 12, false},
                                           PromptCase{"SixthThrow", 5, 0, 12, false},
                                           PromptCase{"FirstThrow", 0, 0, 12, false},
                                           PromptCase{"AlreadyRated", 4, 1, 12, false},
                                           PromptCase{"FailedFifthThrow", 4, 0, 3, false}),
                         [](const ::testing::TestParamInfo<PromptCase>& info) { return std::string(info.param.name); });

TEST_F(FinishTest, RatingOpensTheStorePageAndIsNeverOfferedAgain) {
  pref::throwsToBasket.Set(4);
  OpenLevel(4, 12);
  TapToStart();
  ASSERT_TRUE(FinishWith(12));
  RunSeconds(6.5);
  ASSERT_TRUE(Shown("rateMe"));
  // Takes the cues gathered so far and drops them, so the list read after the click holds only
  // what came later.
  Cues();
  // Names are matched with case: "RateMe" is the button, "rateMe" the prompt checked above.
  Named("RateMe").GetComponent<Button>()->Click();
  EXPECT_EQ(pref::rateMeFinish.Get(), 1);
  ASSERT_FALSE(platform->openedUrls().empty());
  EXPECT_EQ(platform->openedUrls().back(), store::ratePageUrl);
  const std::vector<std::string> cues = Cues();
  EXPECT_NE(std::find(cues.begin(), cues.end(), "cue Click"), cues.end());

  // The next finish is the tenth throw, which would bring the prompt again; only the rating stored
  // by the click holds it back.
  pref::throwsToBasket.Set(9);
  OpenLevel(5, 12);
  TapToStart();
  ASSERT_TRUE(FinishWith(12));
  RunSeconds(6.5);
  EXPECT_FALSE(Shown("rateMe"));
}

}  // namespace
}  // namespace qv::testing
