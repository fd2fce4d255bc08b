// Laser platforms through the real prefab: the intact laser pulses its tint
// between full and 0.3 alpha, the first touch of anything fades it and
// switches it off 2.25 s later, and EnableLaser brings it back.

#include "game/mechanisms/laser_platform.h"

#include "button_course_fixture.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"

namespace qv::testing {
namespace {

constexpr const char* laserAt0 = R"({"name": "laser", "prefab": "LaserPlatform", "position": [0, 0.5, 0]})";

class LaserPlatformTest : public CourseTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Load(laserAt0)) << lastError();
    ParkBall();
    RunFrames(1);
  }
  LaserPlatform& Laser() { return Get<LaserPlatform>("laser"); }
  GameObject& LaserObject() { return Object("laser"); }
  float Alpha() { return Laser().colorLaser.a; }
  float RendererAlpha() { return Get<MeshRenderer>("laser").EffectiveTint().a; }

  // A body, not the ball, dropped into the laser's trigger.
  void Touch(const std::string& name, const std::string& tag = "Untagged") {
    GameObject& crate = engine->CreateObject(name);
    crate.SetTag(tag);
    crate.transform().SetPosition({0, 0.52f, 0});
    crate.AddComponent<BoxCollider>()->size = {0.1f, 0.1f, 0.1f};
    crate.AddComponent<Rigidbody>()->useGravity = false;
  }
  // Takes a toucher out of the trigger again.
  void Remove(const std::string& name) { engine->Destroy(Object(name)); }

  // Time of the frame in which the laser was first seen touched.
  double WaitTouched() {
    EXPECT_TRUE(RunUntil([&] { return Laser().touchedLaser; }, 0.5));
    return Now();
  }
};

TEST_F(LaserPlatformTest, AnIntactLaserPulsesBetweenFullAndThirtyPercentEverySecond) {
  const double t0 = Now();
  float lowest = 1, highest = 0;
  while (Now() < t0 + 4) {
    RunFrames(1);
    lowest = std::min(lowest, Alpha());
    highest = std::max(highest, Alpha());
  }
  EXPECT_NEAR(lowest, LaserPlatform::pulseAlpha, 0.01f);
  EXPECT_NEAR(highest, 1.0f, 0.01f);
  // The renderer shows the tint of the latest physics step.
  EXPECT_NEAR(RendererAlpha(), Alpha(), 0.05f);
  EXPECT_TRUE(LaserObject().activeSelf());
  EXPECT_FALSE(Laser().touchedLaser);
}

TEST_F(LaserPlatformTest, TheFirstTouchFadesItAndSwitchesItOffTwoAndAQuarterSecondsLater) {
  Touch("crate");
  const double t0 = WaitTouched();
  RunTo(t0 + 1.0);
  const float midFade = Alpha();
  EXPECT_LT(midFade, 1.0f);
  RunTo(t0 + 2.2);
  EXPECT_TRUE(LaserObject().activeSelf());
  EXPECT_LT(Alpha(), midFade);
  RunTo(t0 + 2.3);
  EXPECT_FALSE(LaserObject().activeSelf());
  EXPECT_TRUE(Laser().touchedLaser);
}

TEST_F(LaserPlatformTest, ATouchDuringTheFadeDoesNotRestartIt) {
  Touch("crate");
  const double t0 = WaitTouched();
  RunTo(t0 + 0.5);
  Remove("crate");
  RunTo(t0 + 1.4);
  Touch("second");
  RunTo(t0 + 2.3);
  EXPECT_FALSE(LaserObject().activeSelf());
}

TEST_F(LaserPlatformTest, TheBallTouchingItAlsoFadesIt) {
  BallBody().useGravity = true;
  PutBall({0, 0.7f, 0});
  const double t0 = WaitTouched();
  RunTo(t0 + 2.3);
  EXPECT_FALSE(LaserObject().activeSelf());
}

TEST_F(LaserPlatformTest, EnableLaserBringsAVanishedLaserBackPulsing) {
  Touch("crate");
  const double t0 = WaitTouched();
  Remove("crate");
  RunTo(t0 + 2.5);
  ASSERT_FALSE(LaserObject().activeSelf());
  Laser().EnableLaser();
  EXPECT_TRUE(LaserObject().activeSelf());
  EXPECT_FALSE(Laser().touchedLaser);
  EXPECT_EQ(Laser().colorLaser, Laser().defaultColorLaser);
  RunSeconds(1.0);
  EXPECT_NEAR(Alpha(), LaserPlatform::pulseAlpha, 0.05f);
  RunSeconds(1.0);
  EXPECT_NEAR(Alpha(), 1.0f, 0.05f);
  // And it can be used up again.
  Touch("again");
  const double t1 = WaitTouched();
  RunTo(t1 + 2.3);
  EXPECT_FALSE(LaserObject().activeSelf());
}

TEST_F(LaserPlatformTest, EnableLaserDuringTheFadeCancelsThePendingVanish) {
  Touch("crate");
  const double t0 = WaitTouched();
  Remove("crate");
  RunTo(t0 + 1.5);
  Laser().EnableLaser();
  RunTo(t0 + 4);
  EXPECT_TRUE(LaserObject().activeSelf());
  EXPECT_FALSE(Laser().touchedLaser);
  EXPECT_GE(Alpha(), LaserPlatform::pulseAlpha - 0.01f);  // pulsing, not fading to 0
}

}  // namespace
}  // namespace qv::testing
