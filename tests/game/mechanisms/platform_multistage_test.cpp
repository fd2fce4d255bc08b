/*
 * Checks the timetable of a platform that travels through a list of stages and back again.
 * MakePlatform builds a shuttle with three stages, the first being the platform itself, and
 * ExpectAt runs the clock to an absolute time and measures the distance to the expected point.
 * Travel is linear, so a trip half over in time is also half over in distance.
 */
#include <gtest/gtest.h>

#include "game/mechanisms/multistage_fly_platform.h"
#include "platform_fixture.h"

namespace qv::testing {
namespace {

// The fastest trip, 4 m in 1 s back to stage 0, covers about 0.067 m in a frame at 60 frames a
// second, so the slack must be larger than that.
constexpr float frameSlack = 0.08f;

const Vec3 stages[] = {{0, 0, 0}, {4, 0, 0}, {4, 0, 8}};

struct Moment {
  double time;
  Vec3 at;
};

class MultistageTest : public MechanismTest {
 protected:
  MultistageFlyPlatform& MakePlatform(std::vector<float> pauses = {0.5f, 1, 1.5f}) {
    MultistageFlyPlatform* platform = nullptr;
    Build([&] {
      GameObject& one = Empty("stage1", stages[1]);
      GameObject& two = Empty("stage2", stages[2]);
      platform = &MovingPlatform<MultistageFlyPlatform>("shuttle", stages[0]);
      platform->platforms = {&platform->gameObject(), &one, &two};
      // The three lists are indexed by the stage a trip heads for. Going out to stage 2 uses
      // pauseTimer[2] and timerFront[2], 1.5 s and 4 s; coming back to stage 1 uses pauseTimer[1]
      // and timerBack[1], 1 s and 3 s. No trip here uses timerFront[0] or timerBack[2].
      platform->timerFront = {0, 2, 4};
      platform->timerBack = {1, 3, 0};
      platform->pauseTimer = std::move(pauses);
      platform->EaseType = AnimationType::Linear;
    });
    return *platform;
  }
  void ExpectAt(const MultistageFlyPlatform& platform, const Moment& m) {
    RunUntil(m.time);
    const Vec3 p = platform.transform().position();
    EXPECT_NEAR(glm::length(p - m.at), 0, frameSlack)
        << "at " << m.time << " s the platform is at (" << p.x << ", " << p.y << ", " << p.z << ")";
  }
};

TEST_F(MultistageTest, VisitsTheStagesOutAndBackRestingBeforeEachTrip) {
  MultistageFlyPlatform& platform = MakePlatform();
  EXPECT_TRUE(platform.gameObject().activeSelf()) << "entry 0 stays visible";
  EXPECT_FALSE(engine->Find("stage1"));
  EXPECT_FALSE(engine->Find("stage2"));
  // Out: rest 1, 2 s to stage 1 (3 s); rest 1.5, 4 s to stage 2 (8.5 s).
  // Back: rest 1, 3 s to stage 1 (12.5 s); rest 0.5, 1 s to stage 0 (14 s); then out again.
  const Moment moments[] = {{0.9, stages[0]},  {2, {2, 0, 0}},    {3, stages[1]},   {4.4, stages[1]},
                            {6.5, {4, 0, 4}},  {8.5, stages[2]},  {9.4, stages[2]}, {11, {4, 0, 4}},
                            {12.5, stages[1]}, {12.9, stages[1]}, {14, stages[0]},  {14.9, stages[0]},
                            {17, stages[1]},   {22.5, stages[2]}};
  for (const Moment& m : moments) ExpectAt(platform, m);
}

TEST_F(MultistageTest, DisablingPutsItAtStageZeroAndEnablingStartsWithTheTripToStageOne) {
  MultistageFlyPlatform& platform = MakePlatform();
  RunUntil(6.5);
  platform.SetEnabled(false);
  // No frame runs in between, so the jump to stage 0 has to happen within SetEnabled itself.
  EXPECT_EQ(platform.transform().position(), stages[0]);
  RunUntil(10);
  EXPECT_EQ(platform.transform().position(), stages[0]);
  platform.SetEnabled(true);
  for (const Moment& m : {Moment{10.9, stages[0]}, Moment{12, {2, 0, 0}}, Moment{13, stages[1]}}) {
    ExpectAt(platform, m);
  }
}

TEST_F(MultistageTest, TravelStopsAtTheFirstStageWithoutItsTiming) {
  // Two pauses for three stages: the trip to stage 2 has no pauseTimer[2], so the platform stays
  // at stage 1. A level file with such lists would be refused; here they are set directly.
  MultistageFlyPlatform& platform = MakePlatform({0.5f, 1});
  ExpectAt(platform, {3, stages[1]});
  ExpectAt(platform, {20, stages[1]});
}

}  // namespace
}  // namespace qv::testing
