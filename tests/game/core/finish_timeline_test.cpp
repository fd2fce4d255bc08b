// The finish as a timeline: throw, controls off, fade with applause, the
// panel under the fade, the count-up and the star marks with their chimes,
// the rating prompt, each at its moment to within one frame.

#include <algorithm>
#include <map>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/control/controller.h"
#include "finish_fixture.h"

namespace qv::testing {
namespace {

constexpr double frame = frameLength;

// The first moment, after the finish, at which each thing was seen.
class Timeline {
 public:
  // Recording runs every frame, and emplace leaves an existing entry alone, so the first
  // sighting's time stays even if the thing is seen again or disappears.
  void See(const std::string& what, double at) { seen_.emplace(what, at); }
  bool Has(const std::string& what) const { return seen_.count(what) != 0; }
  // Gives -1 for something not seen. Times count up from 0 at the finish, so -1 can't pass for a
  // real moment, and comparing an absent cue with 0 fails.
  double At(const std::string& what) const {
    auto found = seen_.find(what);
    return found == seen_.end() ? -1 : found->second;
  }

 private:
  std::map<std::string, double> seen_;
};

class FinishTimeline : public FinishTest {
 protected:
  // Runs `seconds` after the finish frame by frame, noting what happens.
  Timeline Record(double seconds) {
    // Cues sounded in the finish frame itself are picked up before the loop, so they get the
    // moment 0 rather than the time of the first recorded frame.
    Timeline timeline;
    for (const std::string& cue : Cues()) {
      if (cue.rfind("cue ", 0) == 0) timeline.See(cue, 0);
    }
    const Controller& controller = *ball->GetComponent<Controller>();
    const Image& fader = *gameplay->fader.Get();
    // The balance from before the booking; "booked" is noted at the first difference from it. A
    // finish that adds no coins leaves no "booked" entry.
    const int coins = game->Coins();
    while (Time::time() - finishTime < seconds) {
      RunFrames(1);
      // Read after the frame has run, so a thing is stamped with the end of the frame in which it
      // appeared. That is why gaps are allowed a frame of slack.
      const double now = Time::time() - finishTime;
      for (const std::string& cue : Cues()) {
        timeline.See(cue, now);
        if (cue == "cue Count") ++counts;
      }
      if (!controller.enabled()) timeline.See("controlsOff", now);
      if (fader.enabled()) timeline.See("faderOn", now);
      // The fader is also off before the fade begins, so its being off counts as the end only once
      // it has been seen on.
      if (timeline.Has("faderOn") && !fader.enabled()) timeline.See("faderOff", now);
      if (game->Coins() != coins) timeline.See("booked", now);
      for (const char* name : {"finish", "finishBall1", "finishBall2", "finishBall3", "rateMe"}) {
        if (Shown(name)) timeline.See(name, now);
      }
    }
    return timeline;
  }

  // `later` came `gap` seconds after `earlier`, to within one frame.
  static void ExpectGap(const Timeline& t, const std::string& earlier, const std::string& later, double gap) {
    // These asserts leave the helper, not the calling test. They keep the -1 of a missing entry
    // out of the subtraction below.
    ASSERT_TRUE(t.Has(earlier)) << earlier;
    ASSERT_TRUE(t.Has(later)) << later;
    const double measured = t.At(later) - t.At(earlier);
    // The small margin absorbs floating-point error. A gap may run one frame long, but not short.
    EXPECT_GE(measured, gap - 1e-4) << earlier << " -> " << later;
    EXPECT_LE(measured, gap + frame + 1e-4) << earlier << " -> " << later;
  }

  // Adds up over every Record call of a test, so it equals the ticks of one finish only where
  // Record runs once.
  int counts = 0;
};

TEST_F(FinishTimeline, AllStarsRunTheWholeSequenceAtItsMoments) {
  pref::throwsToBasket.Set(4);
  OpenLevel(4, 12);
  TapToStart();
  // Drops the cues of the level start, so that they aren't stamped as part of the finish.
  Cues();
  ASSERT_TRUE(FinishWith(12));
  const Timeline t = Record(6);

  EXPECT_EQ(t.At("cue SwooshBall"), 0);
  ExpectGap(t, "cue SwooshBall", "controlsOff", 2);
  ExpectGap(t, "controlsOff", "faderOn", 0.5);
  ExpectGap(t, "faderOn", "cue Applause", 0);
  ExpectGap(t, "faderOn", "booked", 1);
  ExpectGap(t, "booked", "finish", 0);
  ExpectGap(t, "booked", "faderOff", 0.25);
  ExpectGap(t, "faderOff", "finishBall1", 0);
  ExpectGap(t, "faderOff", "cue Count", 0);
  ExpectGap(t, "finishBall1", "cue FinishBall1", 0.1);
  ExpectGap(t, "cue FinishBall1", "finishBall2", 0.35);
  ExpectGap(t, "finishBall2", "cue FinishBall2", 0.1);
  ExpectGap(t, "cue FinishBall2", "finishBall3", 0.35);
  ExpectGap(t, "finishBall3", "cue FinishBall3", 0.1);
  ExpectGap(t, "cue FinishBall3", "rateMe", 0.5);
  // The gaps above add up: 2 + 0.5 + 1 + 0.25 + 0.1 + 0.35 + 0.1 + 0.35 + 0.1 + 0.5 = 5.25. Each
  // step can slip by up to a frame, hence the wide tolerance.
  EXPECT_NEAR(t.At("rateMe"), 5.25, 12 * frame);

  EXPECT_EQ(counts, 12);
  EXPECT_EQ(Named("finishStars").GetComponent<Text>()->text, "12");
  EXPECT_EQ(Named("finishCoins").GetComponent<Text>()->text, "+48");
  EXPECT_EQ(Named("finishTitle").GetComponent<Text>()->text, "LEVEL 4 COMPLETE");
  EXPECT_TRUE(Shown("finishStatistic"));
  EXPECT_TRUE(Shown("finishShare"));
  EXPECT_TRUE(Shown("menuButtons"));
  EXPECT_EQ(Named("menuButtons").transform().localPosition(), Vec3(0, 0, 0));
  EXPECT_EQ(Named("blackout").GetComponent<Image>()->color(), Gameplay::blackoutColor);
}

TEST_F(FinishTimeline, FewerMarksBringTheRatingCheckSoonerAndAFailedFinishShowsNone) {
  struct Case {
    int collected;
    int marks;
    double promptAt;
  };
  // Of 12 stars, 4 earn one mark, 6 earn two and 3 earn none. The marks start at 3.75 s, so one
  // gives 3.75 + 0.1 + 0.5 = 4.35 and two give 3.75 + 0.1 + 0.35 + 0.1 + 0.5 = 4.8. The last case
  // expects no prompt, so its 0 isn't compared.
  for (const Case c : {Case{4, 1, 4.35}, Case{6, 2, 4.8}, Case{3, 0, 0}}) {
    // The fifth throw: a passing finish prompts right after its last chime.
    pref::throwsToBasket.Set(4);
    OpenLevel(4, 12);
    TapToStart();
    Cues();
    ASSERT_TRUE(FinishWith(c.collected));
    const Timeline t = Record(6);
    EXPECT_EQ(t.Has("finishBall1"), c.marks >= 1) << c.collected;
    EXPECT_EQ(t.Has("finishBall2"), c.marks >= 2) << c.collected;
    EXPECT_FALSE(t.Has("finishBall3")) << c.collected;
    EXPECT_EQ(t.Has("rateMe"), c.marks > 0) << c.collected;
    if (c.marks > 0) {
      EXPECT_NEAR(t.At("rateMe"), c.promptAt, 10 * frame) << c.collected;
    }
  }
}

TEST_F(FinishTimeline, WithNoStarsTheCountUpTicksOnceAndShowsNothingToAdd) {
  OpenLevel(4, 0);
  TapToStart();
  Cues();
  ASSERT_TRUE(FinishWith(0));
  const Timeline t = Record(6);
  EXPECT_EQ(counts, 1);
  EXPECT_EQ(Named("finishStars").GetComponent<Text>()->text, "0");
  EXPECT_EQ(Named("finishCoins").GetComponent<Text>()->text, "+0");
  // Collecting none of no stars still counts as a full result, with all three marks.
  EXPECT_TRUE(t.Has("finishBall3"));
}

TEST_F(FinishTimeline, TheBallIsThrownAlongThePointsIntoTheBasket) {
  OpenLevel(4, 0);
  TapToStart();
  const Vec3 hoop = Named("waypoint3").transform().position();
  const Vec3 net = Named("waypoint4").transform().position();
  ASSERT_TRUE(FinishWith(0));
  float highest = -1e9f;
  float nearestNet = 1e9f;
  // Stops just before the controls go off at 2 s, so the samples cover the throw alone.
  while (Time::time() - finishTime < 1.9) {
    RunFrames(1);
    const Vec3 at = ball->transform().position();
    highest = std::max(highest, at.y);
    nearestNet = std::min(nearestNet, glm::length(at - net));
  }
  // The ball has to rise clearly above the hoop, so a flat path that merely ends in the net
  // doesn't pass.
  EXPECT_GT(highest, hoop.y + 0.3f);
  EXPECT_LT(nearestNet, 0.1f);
  EXPECT_EQ(gameplay->_waypoints.size(), 4u);
  EXPECT_EQ(gameplay->_waypoints.back(), net);
}

}  // namespace
}  // namespace qv::testing
