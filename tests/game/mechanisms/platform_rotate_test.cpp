/*
 * Times a platform that swings by an angle, rests, and swings back. MakePlatform builds a
 * kinematic rocker with a swing of 2 s, a rest of 1 s and a turn of 30° about z. Each test takes
 * the rotation right after the build as its start and measures later ones by the angle between the
 * two quaternions.
 */
#include <gtest/gtest.h>

#include "game/mechanisms/rotate_platform.h"
#include "platform_fixture.h"

namespace qv::testing {
namespace {

// A 30° in-out quad swing over 2 s turns at most about 0.5° a frame.
constexpr float angleSlack = 0.6f;

class RotatePlatformTest : public MechanismTest {
 protected:
  RotatePlatform& MakePlatform(bool fullRotate) {
    RotatePlatform* platform = nullptr;
    Build([&] {
      GameObject& rocker = Empty("rocker", {0, 0, 0});
      // Turned about y first, so that world and own axes differ.
      rocker.transform().SetEulerAngles({0, 90, 0});
      rocker.AddComponent<Rigidbody>()->isKinematic = true;
      rocker.AddComponent<BoxCollider>()->size = {4, 0.3f, 2};
      platform = rocker.AddComponent<RotatePlatform>();
      platform->timer = 2;
      platform->pauseTimer = 1;
      platform->rotateB = {0, 0, 30};
      platform->fullRotate = fullRotate;
    });
    return *platform;
  }
};

TEST_F(RotatePlatformTest, RocksAboutWorldAxesAndRestsAtEachEnd) {
  RotatePlatform& platform = MakePlatform(false);
  const Quat start = platform.transform().rotation();
  // Multiplying from the left turns about the world's z axis. With the rocker yawed by 90°, a turn
  // about its own z would end in another attitude and fail the comparison.
  const Quat tilted = EulerRotation({0, 0, 30}) * start;
  struct Moment {
    double time;
    Quat rotation;
  };
  // Swing 2 s, rest 1 s, swing back 2 s, rest 1 s.
  const Moment moments[] = {{2, tilted}, {2.9, tilted}, {5, start}, {5.9, start}, {8, tilted}, {11, start}};
  for (const Moment& m : moments) {
    RunUntil(m.time);
    EXPECT_LT(AngleBetween(platform.transform().rotation(), m.rotation), angleSlack)
        << "at " << m.time << " s";
  }
  // The test never sets rotateA: the component fills it with the reverse of rotateB.
  EXPECT_EQ(platform.rotateA, (Vec3{0, 0, -30}));
}

TEST_F(RotatePlatformTest, HalfWayThroughASwingItHasTurnedHalfTheAngle) {
  RotatePlatform& platform = MakePlatform(false);
  const Quat start = platform.transform().rotation();
  RunUntil(1);
  // After 1 s of 2 s the in-out easing has covered half the swing, 15° of 30°.
  EXPECT_NEAR(AngleBetween(platform.transform().rotation(), start), 15, angleSlack);
}

TEST_F(RotatePlatformTest, WithFullRotateItNeverMoves) {
  RotatePlatform& platform = MakePlatform(true);
  const Quat start = platform.transform().rotation();
  // A rocking platform would be half way through a swing at 1, 4 and 7 s and fully tilted at 2 s,
  // so movement would show at each of these times.
  for (const double t : {1.0, 2.0, 4.0, 7.0}) {
    RunUntil(t);
    EXPECT_LT(AngleBetween(platform.transform().rotation(), start), 1e-3f) << "at " << t << " s";
  }
}

}  // namespace
}  // namespace qv::testing
