// The phone's motion sensor, as a browser reports it, read as the game's
// accelerometer: units of g, gravity's own direction, and the axes of the
// picture whichever way the phone is turned.

#include <gtest/gtest.h>

#include "app/device_motion.h"

namespace qv {
namespace {

void ExpectNear(const Vec3& actual, const Vec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << actual.x << ", " << actual.y << ", " << actual.z;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << actual.x << ", " << actual.y << ", " << actual.z;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << actual.x << ", " << actual.y << ", " << actual.z;
}

struct PoseCase {
  const char* pose;
  Vec3 reading;  // m/s², the device's upright axes
  double angle;  // the screen's orientation angle
  Vec3 expected;
};

TEST(DeviceMotion, EveryPoseReadsAsGravityInThePicturesAxes) {
  // Held in landscape 35 degrees towards the player with the picture's right
  // edge 10 degrees down: gravity (0.1422, -0.5736, -0.8067) in the picture.
  const Vec3 held{0.1422f, -0.5736f, -0.8067f};
  const std::vector<PoseCase> cases{
      {"lying face up", {0, 0, 9.80665f}, 0, {0, 0, -1}},
      {"lying face up in landscape", {0, 0, 9.80665f}, 90, {0, 0, -1}},
      {"upright in portrait", {0, 9.80665f, 0}, 0, {0, -1, 0}},
      {"landscape, turned to the left", {5.6249f, 1.3949f, 7.9111f}, 90, held},
      {"landscape, turned to the right", {-5.6249f, -1.3949f, 7.9111f}, 270, held},
      {"landscape, angle as -90", {-5.6249f, -1.3949f, 7.9111f}, -90, held},
      {"portrait upside down", {0, -9.80665f, 0}, 180, {0, -1, 0}},
  };
  for (const PoseCase& c : cases) {
    SCOPED_TRACE(c.pose);
    ExpectNear(AccelerometerFromDeviceMotion(c.reading, c.angle), c.expected);
  }
}

TEST(DeviceMotion, ThePictureSteersTheSameWayWhicheverSideIsDown) {
  // Lowering the picture's right edge reads +x, its top edge +y, with the
  // phone turned either way round.
  for (double angle : {90.0, 270.0}) {
    SCOPED_TRACE(angle);
    const double turn = angle * M_PI / 180;
    // Gravity toward the picture's right, in the device's upright axes.
    const Vec3 rightDown{static_cast<float>(std::cos(turn)), static_cast<float>(-std::sin(turn)), 0};
    const Vec3 reading = -9.80665f * (0.2f * rightDown + Vec3{0, 0, -0.98f});
    const Vec3 read = AccelerometerFromDeviceMotion(reading, angle);
    EXPECT_NEAR(read.x, 0.2f, 1e-4f);
    EXPECT_NEAR(read.y, 0, 1e-4f);
  }
}

TEST(DeviceMotion, AnOddAngleTurnsThePictureByIt) {
  const Vec3 read = AccelerometerFromDeviceMotion({0, 9.80665f, 0}, 45);
  ExpectNear(read, {0.70710677f, -0.70710677f, 0});
}

}  // namespace
}  // namespace qv
