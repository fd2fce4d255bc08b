/*
 * Runs a platform with three end points on the engine clock and compares its position with a
 * timetable worked out by hand. The fixture places the platform at A and gives it two marker
 * objects for B and C; ExpectAt advances the clock and measures the distance to the expected
 * point. Times are absolute, so moments have to be listed in rising order.
 */
#include <gtest/gtest.h>

#include "game/mechanisms/fly_platform_lvl28.h"
#include "platform_fixture.h"

namespace qv::testing {
namespace {

// In-out quad trips of 6 m in 6 s and 12 m in 12 s peak at 2 m/s.
constexpr float frameSlack = 0.05f;

const Vec3 pointA{0, 0, 0};
const Vec3 pointB{6, 0, 0};
const Vec3 pointC{0, 0, 12};

struct Moment {
  double time;
  Vec3 at;
};

class FlyPlatformLvl28Test : public MechanismTest {
 protected:
  FlyPlatformLvl28Test() {
    Build([&] {
      GameObject& b = Empty("pointB", pointB);
      GameObject& c = Empty("pointC", pointC);
      platform = &MovingPlatform<FlyPlatformLvl28>("lift28", pointA);
      platform->platformB = &b;
      platform->platformC = &c;
    });
  }
  void ExpectAt(const Moment& m) {
    RunUntil(m.time);
    const Vec3 p = platform->transform().position();
    EXPECT_NEAR(glm::length(p - m.at), 0, frameSlack)
        << "at " << m.time << " s the platform is at (" << p.x << ", " << p.y << ", " << p.z << ")";
  }
  FlyPlatformLvl28* platform = nullptr;
};

TEST_F(FlyPlatformLvl28Test, WithNothingOnItShuttlesBetweenAAndB) {
  // Rest 4 s, trip 6 s, each way.
  const Moment moments[] = {{3.9, pointA}, {7, {3, 0, 0}}, {10, pointB}, {13.9, pointB}, {17, {3, 0, 0}},
                            {20, pointA},  {23.9, pointA}, {30, pointB}, {40, pointA},   {50, pointB}};
  for (const Moment& m : moments) ExpectAt(m);
  EXPECT_EQ(platform->GoPos, FlyPlatformLvl28::GoPosition::PosB);
  // The markers can no longer be found by name, yet the platform has just reached B again at 50 s.
  EXPECT_FALSE(engine->Find("pointB"));
  EXPECT_FALSE(engine->Find("pointC"));
}

TEST_F(FlyPlatformLvl28Test, ABallRidingItAsItLeavesBSendsItToCAndThenBackToB) {
  // The platform rests at B from 10 to 14 s, which leaves the ball 2 s to settle before the
  // departure that decides the next target.
  RunUntil(12);  // resting at B
  GameObject& ball = Ball("playerBall", pointB + Vec3{0, 0.3f, 0});
  RunUntil(14.5);
  ASSERT_EQ(ball.transform().parent(), &platform->transform()) << "the ball rides the platform";
  RunUntil(15.5);
  EXPECT_TRUE(platform->ball);
  // C is already the next target during the trip home, 1.5 s after leaving B.
  EXPECT_EQ(platform->GoPos, FlyPlatformLvl28::GoPosition::PosC);
  // Home at 20 s, 4 s rest, 12 s to C, 10 s there, 12 s back, then B whatever rides it.
  const Moment moments[] = {{20, pointA},    {23.9, pointA}, {30, {0, 0, 6}}, {36, pointC}, {45.9, pointC},
                            {52, {0, 0, 6}}, {58, pointA},   {61.9, pointA},  {68, pointB}};
  for (const Moment& m : moments) ExpectAt(m);
  EXPECT_EQ(platform->LastPos, FlyPlatformLvl28::LastPosition::LastPosB);
  EXPECT_NEAR(glm::length(ball.transform().position() - (pointB + Vec3{0, 0.3f, 0})), 0, 0.3f)
      << "the ball went all the way round on the platform";
}

}  // namespace
}  // namespace qv::testing
