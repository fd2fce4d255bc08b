#pragma once
// A phone browser's motion sensor as the game's accelerometer. The browser
// reports `accelerationIncludingGravity` in m/s², in the device's own axes as
// it stands upright (x to its right, y to its top, z out of the screen), as
// the push that holds the device up: a phone lying face up reads
// (0, 0, +9.81). The game reads gravity itself in units of g, in the axes of
// the picture as the screen shows it: lying face up reads (0, 0, -1), the
// picture's right edge lowered gives +x, its top edge lowered +y. The screen's
// orientation angle (how far the picture is turned counter-clockwise from the
// device's upright, 90 or 270 in landscape) carries one into the other, so a
// phone turned round steers the same way.

#include "engine/core/math.h"

namespace qv {

Vec3 AccelerometerFromDeviceMotion(const Vec3& accelerationIncludingGravity, double screenAngleDegrees);

}  // namespace qv
