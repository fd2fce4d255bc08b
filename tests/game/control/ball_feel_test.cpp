// How the ball feels on flat ground: full input at ball speed 2 reaches a
// top speed of 5 to 7 m/s, most of it within 2 s, rolling rather than
// skidding; each speed setting has a top speed of its own.

#include <cstdio>

#include "ball_fixture.h"

namespace qv::testing {
namespace {

class BallFeelTest : public BallTest {
 protected:
  // Ground speed after `seconds` of full forward input from rest.
  float SpeedAfter(int ballSpeed, double seconds) {
    Settings(ballSpeed);
    Floor();
    Camera();
    Ball();
    RunSeconds(0.2);
    Stick().inputVector = {0, 1};
    RunSeconds(seconds);
    return GroundSpeed();
  }
};

TEST_F(BallFeelTest, TheBallIsSmallAndWeighsOneKilogram) {
  Ball();
  EXPECT_FLOAT_EQ(body->mass, 1);
  EXPECT_NEAR(controller->GetComponent<SphereCollider>()->radius, 0.15f, 0.02f);
}

TEST_F(BallFeelTest, AtSpeedTwoFullInputReachesFiveToSevenMetresPerSecondWithinTwoSeconds) {
  const float atTwo = SpeedAfter(2, 2);
  RunSeconds(4);
  const float top = GroundSpeed();
  std::printf("ball speed 2: %.2f m/s after 2 s, %.2f m/s after 6 s\n", atTwo, top);
  EXPECT_GE(atTwo, 5.0f);
  EXPECT_GE(top, 5.0f);
  EXPECT_LE(top, 7.0f);
  // Most of the top speed is there after 2 s; it does not keep creeping up.
  EXPECT_GE(atTwo, 0.85f * top);
}

TEST_F(BallFeelTest, TheBallRollsWithoutSkiddingUnderFullInput) {
  SpeedAfter(2, 2);
  const float rolling = glm::length(body->angularVelocity) * BallFeel::radius;
  EXPECT_NEAR(rolling, GroundSpeed(), 0.08f * GroundSpeed());
}

struct TopSpeedCase {
  int ballSpeed;
  float low, high;
};

class TopSpeed : public BallFeelTest, public ::testing::WithParamInterface<TopSpeedCase> {};

TEST_P(TopSpeed, EachSpeedSettingHasItsOwnTopSpeed) {
  const float top = SpeedAfter(GetParam().ballSpeed, 6);
  std::printf("ball speed %d: top speed %.2f m/s\n", GetParam().ballSpeed, top);
  EXPECT_GT(top, GetParam().low);
  EXPECT_LT(top, GetParam().high);
}

INSTANTIATE_TEST_SUITE_P(Table, TopSpeed,
                         ::testing::Values(TopSpeedCase{1, 4.3f, 5.5f}, TopSpeedCase{2, 5.5f, 6.7f},
                                           TopSpeedCase{3, 6.7f, 8.0f}, TopSpeedCase{4, 8.0f, 9.2f}));

}  // namespace
}  // namespace qv::testing
