#include <gtest/gtest.h>

#include "game/mechanisms/upturned_road.h"
#include "platform_fixture.h"

namespace qv::testing {
namespace {

// A half turn in 4 s, in-out quad, turns at most about 1.5° a frame.
constexpr float angleSlack = 1.6f;

class UpturnedRoadTest : public MechanismTest {
 protected:
  UpturnedRoad& MakeRoad(float minSec, float maxSec) {
    UpturnedRoad* road = nullptr;
    Build([&] {
      GameObject& object = Empty("flipRoad", {0, 0, 0});
      // Turned about y, so that the road's own axes are not the world's.
      object.transform().SetEulerAngles({0, 30, 0});
      object.AddComponent<Rigidbody>()->isKinematic = true;
      object.AddComponent<BoxCollider>()->size = {3, 0.3f, 6};
      road = object.AddComponent<UpturnedRoad>();
      road->minSec = minSec;
      road->maxSec = maxSec;
    });
    return *road;
  }
  Quat Rotation(const UpturnedRoad& road) const { return road.transform().rotation(); }
  static Quat About(const Vec3& euler) { return EulerRotation(euler); }
};

TEST_F(UpturnedRoadTest, WithEqualBoundsItFlipsAtFiveFifteenAndTwentyFive) {
  UpturnedRoad& road = MakeRoad(5, 5);
  const Quat upright = Rotation(road);
  struct Moment {
    double time;
    bool upsideDown;
    bool turning;
  };
  const Moment moments[] = {{4.9, false, false},  {7, false, true}, {9, true, false},
                            {14.9, true, false},  {17, true, true}, {19, false, false},
                            {24.9, false, false}, {29, true, false}};
  for (const Moment& m : moments) {
    RunUntil(m.time);
    const float fromUpright = AngleBetween(Rotation(road), upright);
    if (m.turning) {
      EXPECT_NEAR(fromUpright, 90, angleSlack) << "half way through the flip at " << m.time << " s";
    } else {
      EXPECT_NEAR(fromUpright, m.upsideDown ? 180 : 0, angleSlack) << "at " << m.time << " s";
    }
  }
  EXPECT_EQ(road.timer, 5);
}

TEST_F(UpturnedRoadTest, EachFlipIsAHalfTurnAboutItsOwnXOrZAxisAndBothOccur) {
  UpturnedRoad& road = MakeRoad(5, 5);
  int aboutX = 0, aboutZ = 0;
  Quat before = Rotation(road);
  // Flips at 5, 15, 25 …, each over by 4 s later.
  for (int flip = 0; flip < 12; ++flip) {
    RunUntil(5 + 10 * flip + 4.5);
    const Quat after = Rotation(road);
    const bool x = AngleBetween(after, before * About({180, 0, 0})) < angleSlack;
    const bool z = AngleBetween(after, before * About({0, 0, 180})) < angleSlack;
    EXPECT_TRUE(x || z) << "flip " << flip << " is a half turn about an own axis";
    aboutX += x;
    aboutZ += z;
    before = after;
  }
  EXPECT_GT(aboutX, 0);
  EXPECT_GT(aboutZ, 0);
  EXPECT_EQ(road.vectorX, (Vec3{180, 0, 0}));
  EXPECT_EQ(road.vectorZ, (Vec3{0, 0, 180}));
}

TEST_F(UpturnedRoadTest, AFlipBegunDuringAnotherAddsItsHalfTurnToWhereTheRoadIs) {
  UpturnedRoad& road = MakeRoad(1.5f, 1.5f);
  const Quat start = Rotation(road);
  RunFrames(1);
  road.vectorZ = road.vectorX;  // every flip about the own X axis, to know the sum
  // Flips start at 1.5, 4.5 and 7.5 s, each lasting 4 s: at 8.5 s the first
  // two are done (360°) and the third is 1 s in (in-out quad: 1/8 of 180°).
  RunUntil(8.5);
  EXPECT_LT(AngleBetween(Rotation(road), start * About({22.5f, 0, 0})), angleSlack);
}

}  // namespace
}  // namespace qv::testing
