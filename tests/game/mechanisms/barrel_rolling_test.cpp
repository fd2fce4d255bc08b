// Rolling barrels: trips between the start and the marker for ever, one per
// `timer` seconds, spinning about x towards `rotate` each trip.

#include "button_course_fixture.h"
#include "game/mechanisms/rolling_barrel.h"

namespace qv::testing {
namespace {

class RollingBarrelTest : public CourseTest {
 protected:
  void Roller(const std::string& fields = "") {
    ASSERT_TRUE(Load(R"({"name": "roller", "prefab": "RollingBarrel", "position": [1, 0.2, 2],
      "components": {"RollingBarrel": {)" +
                     fields + R"(}}, "overrides": {"barrelB": {"position": [0, 0, 3]}}})"))
        << lastError();
    ParkBall();
  }
  Vec3 Position() { return Object("roller").transform().position(); }
};

TEST_F(RollingBarrelTest, WithTheDefaultsEachTripTakesThreeSecondsAndTheFirstTurnsToMinus600AboutX) {
  Roller();
  RollingBarrel& barrel = Get<RollingBarrel>("roller");
  EXPECT_FALSE(Object("roller/barrelB").activeSelf());
  EXPECT_EQ(barrel.positionA, Vec3(1, 0.2f, 2));
  EXPECT_EQ(barrel.positionB, Vec3(1, 0.2f, 5));
  const double t0 = Now();
  RunTo(t0 + 1.5);
  EXPECT_NEAR(Position().z, 3.5f, 0.1f);  // halfway at half time on in-out sine
  // The far end is reached at 3 s, with the turn done; then straight back.
  double farAt = 0;
  float farthest = 0;
  Quat turnAtFar;
  while (Now() < t0 + 4.5) {
    RunFrames(1);
    if (Position().z > farthest) {
      farthest = Position().z, farAt = Now() - t0;
      turnAtFar = Object("roller").transform().localRotation();
    }
  }
  EXPECT_NEAR(farthest, 5, 1e-3f);
  EXPECT_NEAR(farAt, 3.0, 0.03);
  EXPECT_LT(AngleBetween(turnAtFar, EulerRotation({-600, 0, 0})), 1.0f);
  RunTo(t0 + 6.0);
  EXPECT_NEAR(Position().z, 2, 0.01f);
  RunTo(t0 + 9.0);
  EXPECT_NEAR(Position().z, 5, 0.01f);
  EXPECT_NEAR(Position().y, 0.2f, 1e-3f);
}

TEST_F(RollingBarrelTest, TheTripsFollowTheScenesTimer) {
  Roller(R"("timer": 1.5)");
  const double t0 = Now();
  RunTo(t0 + 1.5);
  EXPECT_NEAR(Position().z, 5, 0.01f);
  RunTo(t0 + 3.0);
  EXPECT_NEAR(Position().z, 2, 0.01f);
}

TEST_F(RollingBarrelTest, TheBarrelPushesTheBallOutOfItsWay) {
  Roller();
  BallBody().useGravity = true;
  PutBall({1, 0.15f, 3.5f});
  RunSeconds(2.5);
  const Vec3 ballAt = ball->transform().position();
  // Either pushed ahead of the barrel or thrown aside; never inside it.
  EXPECT_GT(glm::length(ballAt - Position()), 0.3f);
}

}  // namespace
}  // namespace qv::testing
