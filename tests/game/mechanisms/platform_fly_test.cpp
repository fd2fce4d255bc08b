/*
 * Checks the timetable of a platform flying between A at x 0 and B at x 6. One cycle is a 2 s
 * rest, a 3 s trip, another 2 s rest and the 3 s trip back, 10 s in all. Each test builds its lift
 * in a batch, runs virtual time to chosen moments and compares x, allowing about one frame of
 * travel. RunUntil takes absolute scaled time, so a lift built later needs its own start time
 * added.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "game/mechanisms/fly_platform.h"
#include "platform_fixture.h"

namespace qv::testing {
namespace {

// At up to 4 m/s a platform moves about 0.07 m in one frame.
constexpr float frameSlack = 0.08f;

class FlyPlatformTest : public MechanismTest {
 protected:
  // A at the origin, B 6 m along x; timer 3, pauseTimer 2.
  FlyPlatform& MakePlatform(AnimationType ease = AnimationType::Linear) {
    FlyPlatform* platform = nullptr;
    Build([&] {
      GameObject& end = Empty("liftEnd", {6, 0, 0});
      platform = &MovingPlatform<FlyPlatform>("lift", {0, 0, 0});
      platform->platformB = &end;
      platform->timer = 3;
      platform->pauseTimer = 2;
      platform->EaseType = ease;
    });
    return *platform;
  }
  float X(const FlyPlatform& platform) const { return platform.transform().position().x; }
};

TEST_F(FlyPlatformTest, RestsTravelsAndRepeatsEveryTenSeconds) {
  FlyPlatform& platform = MakePlatform();
  struct Moment {
    double time;
    float x;
  };
  // Leaves A at 2 s, reaches B at 5 s, leaves B at 7 s, back at A at 10 s.
  const Moment moments[] = {{1.9, 0},  {2.6, 1.2f}, {3.5, 3},  {5.0, 6},  {6.9, 6},  {8.5, 3},
                            {10.0, 0}, {11.9, 0},   {13.5, 3}, {16.9, 6}, {20.0, 0}, {23.5, 3}};
  // Moments must be in rising order, since time only runs forward. At 2.6 s the lift is 0.6 s into
  // its 3 s trip, so x is 6 * 0.2 = 1.2.
  for (const Moment& m : moments) {
    RunUntil(m.time);
    EXPECT_NEAR(X(platform), m.x, frameSlack) << "at " << m.time << " s";
  }
}

TEST_F(FlyPlatformTest, HidesTheMarkerAndRecordsBothEndsOnCreation) {
  FlyPlatform& platform = MakePlatform();
  // No frame has been run: hiding the marker and recording both ends must be done by the end of
  // the batch.
  EXPECT_FALSE(engine->Find("liftEnd"));
  EXPECT_EQ(platform.positionA, (Vec3{0, 0, 0}));
  EXPECT_EQ(platform.positionB, (Vec3{6, 0, 0}));
}

TEST_F(FlyPlatformTest, DisablingMidTripPutsItAtAAndEnablingStartsAgainWithTheRest) {
  FlyPlatform& platform = MakePlatform();
  RunUntil(3.5);
  ASSERT_GT(X(platform), 2.5f);
  platform.SetEnabled(false);
  EXPECT_EQ(X(platform), 0) << "back at A at once";
  RunUntil(6);
  EXPECT_EQ(X(platform), 0) << "no trip goes on while disabled";
  // Enabled at 6 s, it rests until 8 s, so 9.5 s is half way through the new trip.
  platform.SetEnabled(true);
  RunUntil(7.9);
  EXPECT_NEAR(X(platform), 0, 1e-5f) << "the 2 s rest comes first";
  RunUntil(9.5);
  EXPECT_NEAR(X(platform), 3, frameSlack) << "then the trip to B";
}

TEST_F(FlyPlatformTest, EachEaseTypeShapesTheTripAndNoneStandsStill) {
  struct Case {
    AnimationType ease;
    // Share of the way covered after a quarter of the trip's time. InOutQuad gives 2 * 0.25 * 0.25
    // = 0.125, or x 0.75.
    float fractionAtAQuarter;
  };
  const Case cases[] = {
      {AnimationType::InOutQuad, 0.125f},
      {AnimationType::InOutSine, static_cast<float>((1 - std::cos(std::numbers::pi / 4)) / 2)},
      {AnimationType::Linear, 0.25f},
      {AnimationType::None, 0},
  };
  for (const Case& c : cases) {
    FlyPlatform& platform = MakePlatform(c.ease);
    const double start = Now();
    RunUntil(start + 2 + 0.75);
    EXPECT_NEAR(X(platform), 6 * c.fractionAtAQuarter, frameSlack) << AnimationTypeNames()[int(c.ease)];
    RunUntil(start + 5);
    EXPECT_NEAR(X(platform), c.ease == AnimationType::None ? 0 : 6, frameSlack)
        << AnimationTypeNames()[int(c.ease)];
    // The next round builds another "lift" in the same engine, so this one goes at once.
    // `platform` must not be used after this.
    engine->DestroyImmediate(platform.gameObject());
  }
}

TEST_F(FlyPlatformTest, AZeroTimeScaleFreezesTheTripWhereItIs) {
  FlyPlatform& platform = MakePlatform();
  RunUntil(3.5);
  const float frozenAt = X(platform);
  engine->time().timeScale = 0;
  // Counted in frames because scaled time stands still here, and RunUntil would never return.
  RunFrames(120);
  EXPECT_EQ(X(platform), frozenAt);
  engine->time().timeScale = 1;
  // The scaled clock resumes from 3.5 s, so the arrival is still due at 5 s.
  RunUntil(5);
  EXPECT_NEAR(X(platform), 6, frameSlack);
}

}  // namespace
}  // namespace qv::testing
