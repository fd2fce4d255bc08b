/*
 * Checks the parts that move the camera or a course object without the player's input: LookAt
 * turning towards a target, Rotation spinning by a fixed angle per physics step, and BackPosition
 * recording and restoring a place. The camera tests switch CameraControl off first, because it
 * would otherwise write to the same transform. Spins are compared with the number of physics steps
 * taken, while LookAt depends on elapsed time. BackPosition needs a record before a restore.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "camera_fixture.h"
#include "game/control/back_position.h"
#include "game/control/look_at.h"
#include "game/control/rotation.h"

namespace qv::testing {
namespace {

constexpr float tolerance = 1e-4f;

// Angle between the view direction and the line to the target. The clamp is needed because
// rounding can push the dot product just past 1, where acos gives NaN. The target must not be at
// the camera's own position, which has no direction to normalise.
float DegreesOffTarget(const Transform& camera, const Vec3& target) {
  const Vec3 wanted = glm::normalize(target - camera.position());
  return std::acos(std::clamp(glm::dot(camera.forward(), wanted), -1.0f, 1.0f)) * Rad2Deg;
}

// The camera control hands over to LookAt as the run controller does on a fall.
class CameraWatching : public LevelCameraTest {
 protected:
  // The camera faces +x with the ball ten units away along +z, so each test begins 90 degrees off
  // target unless it moves the ball. LookAt is set up but disabled, which leaves the moment of
  // enabling to the test.
  CameraWatching() {
    control->SetEnabled(false);
    cameraObject->transform().SetPositionAndRotation({0, 0, 0}, EulerRotation({0, 90, 0}));
    ball->transform().SetPosition({0, 0, 10});
    lookAt = cameraObject->AddComponent<LookAt>();
    lookAt->SetEnabled(false);
    lookAt->m_Target = &ball->transform();
    lookAt->speed = 1;
  }
  LookAt* lookAt = nullptr;
};

// `_speed` climbs to `speed` and stops there, so 1 is expected even if the time run goes slightly
// past the second. Disabling resets it at once, with no frame in between, and the ten further
// frames show that it does not climb while disabled.
TEST_F(CameraWatching, TurningRateRisesOverASecondAndDropsAtOnceWhenDisabled) {
  lookAt->SetEnabled(true);
  RunFrames(30);
  EXPECT_GT(lookAt->_speed, 0.5f);
  EXPECT_LT(lookAt->_speed, 1);
  RunSeconds(0.55);
  EXPECT_FLOAT_EQ(lookAt->_speed, 1);

  lookAt->SetEnabled(false);
  EXPECT_EQ(lookAt->_speed, 0);
  RunFrames(10);
  EXPECT_EQ(lookAt->_speed, 0);
}

TEST_F(CameraWatching, EnabledAtTheStartTurnsGentlyAndKeepsItsPlace) {
  lookAt->SetEnabled(true);
  RunSeconds(0.1);
  // Less than half of the initial 90 degrees may be covered after a tenth of a second.
  EXPECT_GT(DegreesOffTarget(cameraObject->transform(), ball->transform().position()), 45);
  RunSeconds(3);
  EXPECT_LT(DegreesOffTarget(cameraObject->transform(), ball->transform().position()), 0.5f);
  EXPECT_EQ(cameraObject->transform().position(), Vec3(0, 0, 0));
  // The direction is kept at its full length, target minus camera, and is not normalised.
  EXPECT_EQ(lookAt->lTargetDir, Vec3(0, 0, 10));
}

// The same 0.1 s as in the test before, yet the turn is already done. Only the 30 s waited
// beforehand differ, so the turning depends on the time since the start as well as on the time
// since enabling.
TEST_F(CameraWatching, EnabledLongAfterTheStartFacesTheBallAlmostAtOnce) {
  RunSeconds(30);
  lookAt->SetEnabled(true);
  RunSeconds(0.1);
  EXPECT_LT(DegreesOffTarget(cameraObject->transform(), ball->transform().position()), 0.5f);
  EXPECT_EQ(cameraObject->transform().position(), Vec3(0, 0, 0));
}

// The ball lies below and to the side, so the camera must both yaw and pitch. A right vector
// without height means that it has not rolled. The 30 s wait makes the turn quick enough for the
// half second that follows.
TEST_F(CameraWatching, WatchingKeepsTheWorldUp) {
  ball->transform().SetPosition({5, -8, 5});
  RunSeconds(30);
  lookAt->SetEnabled(true);
  RunSeconds(0.5);
  EXPECT_NEAR(cameraObject->transform().right().y, 0, tolerance);
  EXPECT_LT(DegreesOffTarget(cameraObject->transform(), ball->transform().position()), 0.5f);
}

TEST_F(LevelCameraTest, RotationSpinsAboutItsOwnAxesEachPhysicsStep) {
  control->SetEnabled(false);
  // Tipped on its side, the camera's own up axis lies level, so a spin about it differs from one
  // about the world's up.
  const Quat start = EulerRotation({0, 0, 90});
  cameraObject->transform().SetRotation(start);
  cameraObject->AddComponent<Rotation>()->vectorRotate = {0, 3, 0};
  // Frames and physics steps need not match one to one, so the angle is worked out from the steps
  // actually taken.
  const auto steps = engine->time().physicsStepCount;
  RunFrames(60);
  const auto taken = engine->time().physicsStepCount - steps;
  ASSERT_GT(taken, 40u);

  // Multiplying on the right applies the spin about the object's own axis; on the left it would be
  // about the world's.
  const Quat expected = start * AngleAxis(3.0f * static_cast<float>(taken), Up);
  EXPECT_LT(AngleBetween(cameraObject->transform().rotation(), expected), 0.01f);

  // Paused, nothing steps and nothing spins.
  Time::SetTimeScale(0);
  const Quat paused = cameraObject->transform().rotation();
  RunFrames(30);
  EXPECT_LT(AngleBetween(cameraObject->transform().rotation(), paused), 1e-4f);
}

TEST_F(LevelCameraTest, RotationWithAPivotCirclesItAndKeepsItWhereItWasInTheView) {
  control->SetEnabled(false);
  GameObject& basket = engine->CreateObject("basket");
  basket.transform().SetPosition({2, 1.5f, 8});
  Transform& view = cameraObject->transform();
  view.SetPosition({2, 0.6f, 3});
  // Aimed 0.3 beside the basket on purpose, so that the pivot is off centre; a Rotation that
  // simply looked at its pivot would fail the check against seenAt.
  view.LookAt(basket.transform().position() + Vec3(0.3f, 0, 0));
  const Vec3 seenAt = view.InverseTransformPoint(basket.transform().position());
  auto* spin = cameraObject->AddComponent<Rotation>();
  spin->vectorRotate = {0, 2, 0};
  spin->pivot = &basket.transform();
  const auto steps = engine->time().physicsStepCount;
  RunFrames(45);
  const auto taken = engine->time().physicsStepCount - steps;
  ASSERT_GT(taken, 30u);

  // Round the vertical through the pivot, by the step's angle each step.
  const Vec3 expected = basket.transform().position() +
                        AngleAxis(2.0f * static_cast<float>(taken), Up) * (Vec3(2, 0.6f, 3) - Vec3(2, 1.5f, 8));
  // Turning the offset (0, -0.9, -5) about the vertical keeps both the camera's height and its
  // distance from the basket.
  EXPECT_LT(glm::length(view.position() - expected), 1e-3f);
  EXPECT_LT(glm::length(view.InverseTransformPoint(basket.transform().position()) - seenAt), 1e-3f);
  EXPECT_NEAR(view.right().y, 0, tolerance);
}

class CourseObjects : public EngineTest {
 protected:
  CourseObjects() {
    platformA = &engine->CreateObject("platformA");
    platformA->transform().SetPosition({10, 0, 0});
    platformB = &engine->CreateObject("platformB");
    platformB->transform().SetPosition({-5, 3, 2});
    barrel = &engine->CreateObject("barrel", &platformA->transform());
    barrel->transform().SetLocalPosition({1, 2, 3});
    back = barrel->AddComponent<BackPosition>();
  }
  GameObject* platformA = nullptr;
  GameObject* platformB = nullptr;
  GameObject* barrel = nullptr;
  BackPosition* back = nullptr;
};

// The record holds the parent and the local place, not the world position: the barrel was at (11,
// 2, 3) when recorded, but returns to (21, 3, 3) because platformA has moved meanwhile.
TEST_F(CourseObjects, RestorePutsTheObjectBackUnderItsParentAtItsPlace) {
  back->SetPosition();
  // Carried off by another platform, which then travels.
  barrel->transform().SetParent(&platformB->transform());
  barrel->transform().SetLocalPosition({7, 7, 7});
  platformA->transform().SetPosition({20, 1, 0});

  back->UpdatePosition();

  EXPECT_EQ(barrel->transform().parent(), &platformA->transform());
  EXPECT_EQ(barrel->transform().localPosition(), Vec3(1, 2, 3));
  EXPECT_EQ(barrel->transform().position(), Vec3(21, 3, 3));
}

// Having no parent is a valid record of its own, so the restore must detach the barrel and not
// leave it under platformB.
TEST_F(CourseObjects, ObjectRecordedAtTheRootReturnsToTheRoot) {
  barrel->transform().SetParent(nullptr);
  barrel->transform().SetPosition({4, 5, 6});
  back->SetPosition();
  barrel->transform().SetParent(&platformB->transform());
  barrel->transform().SetPosition({0, 0, 0});

  back->UpdatePosition();

  EXPECT_EQ(barrel->transform().parent(), nullptr);
  EXPECT_EQ(barrel->transform().position(), Vec3(4, 5, 6));
}

// A new record replaces the old one; records do not stack, so (1, 2, 3) is forgotten.
TEST_F(CourseObjects, EachRestoreReturnsToTheLatestRecord) {
  back->SetPosition();
  barrel->transform().SetLocalPosition({0, 9, 0});
  back->SetPosition();
  barrel->transform().SetLocalPosition({5, 5, 5});
  back->UpdatePosition();
  EXPECT_EQ(barrel->transform().localPosition(), Vec3(0, 9, 0));
}

}  // namespace
}  // namespace qv::testing
