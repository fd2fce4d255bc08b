/*
 * Checks the rotation conventions and the parent-child arithmetic of transforms. The tests apply
 * rotations to known axes and compare the resulting vectors, then place objects under a turned and
 * scaled parent and read back both world and local values. Together they pin down the order of
 * Euler turns, the left-handed frame and what reparenting preserves.
 */
#include <gtest/gtest.h>

#include "support/engine_fixture.h"

namespace qv::testing {
namespace {

void ExpectNear(const Vec3& a, const Vec3& b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

using TransformTest = EngineTest;

TEST_F(TransformTest, EulerAnglesTurnAboutZThenXThenY) {
  // Turning (0,0,1) by x 90 then y 90: x tips it down to (0,-1,0), y leaves it.
  ExpectNear(EulerRotation({90, 90, 0}) * Forward, {0, -1, 0});
  // z first: right becomes up, then y 90 leaves up alone.
  ExpectNear(EulerRotation({0, 90, 90}) * Right, {0, 1, 0});
  // y 90 in a left-handed frame turns forward to the right.
  ExpectNear(EulerRotation({0, 90, 0}) * Forward, {1, 0, 0});
}

TEST_F(TransformTest, EulerAnglesReadBackInZeroTo360) {
  const Vec3 cases[] = {{10, 20, 30}, {350, 0, 0}, {0, 270, 0}, {45, 300, 200}, {0, 0, 0}};
  for (const Vec3& c : cases) {
    const Vec3 back = EulerAngles(EulerRotation(c));
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
    // Compares rotations and not the angles themselves, because different triples can describe the
    // same turn. {45, 300, 200} may therefore come back as other numbers and still be right.
    EXPECT_LT(AngleBetween(EulerRotation(back), EulerRotation(c)), 0.01f) << c.x << " " << c.y << " " << c.z;
  }
}

TEST_F(TransformTest, SetParentKeepsWorldPlacementByDefaultOrLocalWhenAsked) {
  GameObject& parent = engine->CreateObject("parent");
  parent.transform().SetPosition({10, 0, 0});
  parent.transform().SetEulerAngles({0, 90, 0});
  parent.transform().SetLocalScale({2, 2, 2});
  GameObject& child = engine->CreateObject("child");
  child.transform().SetPosition({10, 0, 2});
  child.transform().SetParent(&parent.transform());
  ExpectNear(child.transform().position(), {10, 0, 2});
  // The child lies (0, 0, 2) from the parent in world space. Undoing the parent's turn of 90 about
  // y gives (-2, 0, 0), and dividing by its scale of 2 gives (-1, 0, 0).
  ExpectNear(child.transform().localPosition(), {-1, 0, 0});
  ExpectNear(child.transform().localScale(), {0.5f, 0.5f, 0.5f});
  GameObject& other = engine->CreateObject("other");
  other.transform().SetLocalPosition({1, 0, 0});
  other.transform().SetParent(&parent.transform(), false);
  ExpectNear(other.transform().localPosition(), {1, 0, 0});
  // With the local values kept, (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 0, -2) and added
  // to the parent's (10, 0, 0).
  ExpectNear(other.transform().position(), {10, 0, -2});
}

TEST_F(TransformTest, DirectionsFollowTheRotation) {
  GameObject& o = engine->CreateObject("o");
  o.transform().SetEulerAngles({0, 90, 0});
  ExpectNear(o.transform().forward(), {1, 0, 0});
  ExpectNear(o.transform().right(), {0, 0, -1});
  ExpectNear(o.transform().up(), {0, 1, 0});
}

TEST_F(TransformTest, WorldStampGrowsWhenAnAncestorMoves) {
  GameObject& parent = engine->CreateObject("parent");
  GameObject& child = engine->CreateObject("child", &parent.transform());
  const auto before = child.transform().WorldStamp();
  parent.transform().SetLocalPosition({1, 2, 3});
  // The child itself was not touched, so its stamp has to take its ancestors' changes into
  // account.
  EXPECT_GT(child.transform().WorldStamp(), before);
}

TEST_F(TransformTest, LookRotationAndFromToAgree) {
  const Vec3 direction = glm::normalize(Vec3{1, 1, 0});
  ExpectNear(LookRotation(direction) * Forward, direction);
  ExpectNear(FromToRotation(Forward, direction) * Forward, direction);
  // Opposite directions have no single axis to turn about, since their cross product is zero. Any
  // half turn that ends on the target passes.
  ExpectNear(FromToRotation(Forward, -Forward) * Forward, -Forward);
}

}  // namespace
}  // namespace qv::testing
