// White buttons through the real prefab: the press starts the platform it
// names and stays down; the reset of a checkpoint restore sends the platform
// home and puts the button back up.

#include "button_course_fixture.h"
#include "engine/physics/sphere_collider.h"
#include "game/mechanisms/fly_platform.h"
#include "game/mechanisms/white_button.h"

namespace qv::testing {
namespace {

// Builds the JSON for one WhiteButton prefab at `x`, with its lights bound to this instance's own
// children, so several buttons can share a scene. `extra` is spliced in right after the greenLight
// value, still inside the WhiteButton component, so it must begin with a comma, as in `,
// "platformComponent": "lift"`. The five closing braces after it end the component, components,
// button, overrides and the object itself.
std::string WhiteButtonAt(const std::string& name, float x, const std::string& extra = "") {
  return R"({"name": ")" + name + R"(", "prefab": "WhiteButton", "position": [)" + std::to_string(x) +
         R"(, 0, 0],
    "overrides": {"button": {"components": {"WhiteButton": {"redLight": ")" +
         name + R"(/redLight",
      "greenLight": ")" +
         name + R"(/greenLight")" + extra + "}}}}}";
}

// Two objects in one string, so it can follow a button after a comma. The platform rests 1 s and
// then covers z 5 to 9 in 2 s, so 2 s after a press it is half way, at z 7.
constexpr const char* lift = R"({"name": "lift", "position": [0, 1, 5],
  "components": {"BoxCollider": {"isTrigger": true, "size": [1, 0.4, 1]},
                 "FlyPlatform": {"timer": 2, "pauseTimer": 1, "platformB": "liftEnd", "EaseType": "Linear"}}},
  {"name": "liftEnd", "position": [0, 1, 9]})";

class WhiteButtonTest : public CourseTest {
 protected:
  WhiteButton& Button(const std::string& name) { return Get<WhiteButton>(name + "/button"); }
  Transform& ButtonTransform(const std::string& name) { return Object(name + "/button").transform(); }
  float LiftZ() { return Object("lift").transform().position().z; }

  // Drops the ball onto the button and returns the time of the frame in which the press was seen,
  // which the tests use as their zero. The ball is parked afterwards so that it does not go on
  // lying on the button. A press that never comes is only an EXPECT failure here, because ASSERT
  // cannot be used in a function that returns a value.
  double Press(const std::string& name) {
    BallBody().useGravity = true;
    PutBall(Object(name).transform().position() + Vec3(0, 0.17f, 0));
    EXPECT_TRUE(RunUntil([&] { return Button(name).pressed; }, 1.0)) << name;
    const double at = Now();
    ParkBall();
    return at;
  }
};

TEST_F(WhiteButtonTest, ThePlatformWaitsAtItsStartUntilThePressThenTravels) {
  ASSERT_TRUE(Load(WhiteButtonAt("starter", 0, R"(, "platformComponent": "lift")") + ", " + lift))
      << lastError();
  ParkBall();
  // Longer than the 1 s rest and the 2 s trip together, so a platform that ran without a press
  // would no longer be at z 5.
  RunSeconds(4);
  EXPECT_FALSE(Get<FlyPlatform>("lift").enabled());
  EXPECT_FLOAT_EQ(LiftZ(), 5);
  // The end marker is already hidden although the platform has not been started yet.
  EXPECT_FALSE(Object("liftEnd").activeSelf());

  // The counter is compared with its value before the press, so it need not start at zero.
  const float buttons = pref::buttons.Get();
  const double t0 = Press("starter");
  EXPECT_TRUE(Get<FlyPlatform>("lift").enabled());
  EXPECT_FALSE(Object("starter/redLight").activeSelf());
  EXPECT_TRUE(Object("starter/greenLight").activeSelf());
  EXPECT_FALSE(Get<SphereCollider>("starter/button").enabled());
  EXPECT_EQ(pref::buttons.Get(), buttons + 1);
  EXPECT_EQ(Count(Cues(), "cue RedButton"), 1);
  // By now the cap must have come to rest, hence the tight tolerance on its position.
  RunTo(t0 + 0.6);
  EXPECT_LT(glm::length(ButtonTransform("starter").localPosition() - WhiteButton::pressedPosition), 1e-5f);
  RunTo(t0 + 2.0);  // rested 1 s, half way on a 2 s linear trip
  EXPECT_NEAR(LiftZ(), 7, 0.1f);
  RunTo(t0 + 10);  // and it stays pressed
  EXPECT_TRUE(Button("starter").pressed);
  EXPECT_FALSE(Get<SphereCollider>("starter/button").enabled());
}

TEST_F(WhiteButtonTest, ResetSendsThePlatformHomeAndPutsTheButtonBackUp) {
  ASSERT_TRUE(Load(WhiteButtonAt("starter", 0, R"(, "platformComponent": "lift")") + ", " + lift));
  const double t0 = Press("starter");
  // 1.2 s into the 2 s trip, at about z 7.4, so the reset below catches the platform in
  // mid-travel.
  RunTo(t0 + 2.2);
  ASSERT_GT(LiftZ(), 5.5f);
  Button("starter").ResetWhiteButton();
  // No frame runs between the reset and these checks: platform, cap, collider and lights must all
  // be back when the call returns.
  EXPECT_FLOAT_EQ(LiftZ(), 5);
  EXPECT_FALSE(Get<FlyPlatform>("lift").enabled());
  EXPECT_FLOAT_EQ(ButtonTransform("starter").localPosition().z, WhiteButton::buttonUp);
  EXPECT_TRUE(Get<SphereCollider>("starter/button").enabled());
  EXPECT_TRUE(Object("starter/redLight").activeSelf());
  EXPECT_FALSE(Object("starter/greenLight").activeSelf());
  // 3.8 s after the reset, more than a rest and a trip, which shows that the interrupted trip does
  // not resume.
  RunTo(t0 + 6);
  EXPECT_FLOAT_EQ(LiftZ(), 5);
  // Pressing again starts it again.
  Press("starter");
  EXPECT_TRUE(Get<FlyPlatform>("lift").enabled());
}

TEST_F(WhiteButtonTest, AMultistagePlatformStartsAndGoesHomeLikewise) {
  // The shuttle is its own first stage, so its start at z 5 is also the place the reset has to
  // bring it back to.
  ASSERT_TRUE(Load(WhiteButtonAt("starter", 0, R"(, "multistagePlatformComponent": "shuttle")") + R"(,
    {"name": "shuttle", "position": [0, 1, 5],
     "components": {"MultistageFlyPlatform": {"platforms": ["shuttle", "stage1"], "timerFront": [0, 2],
                                              "timerBack": [2, 0], "pauseTimer": [1, 1], "EaseType": "Linear"}}},
    {"name": "stage1", "position": [0, 1, 9]})"))
      << lastError();
  ParkBall();
  RunSeconds(3);
  EXPECT_FLOAT_EQ(Object("shuttle").transform().position().z, 5);
  const double t0 = Press("starter");
  RunTo(t0 + 2.0);
  EXPECT_GT(Object("shuttle").transform().position().z, 5.5f);
  Button("starter").ResetWhiteButton();
  EXPECT_FLOAT_EQ(Object("shuttle").transform().position().z, 5);
  RunTo(t0 + 5);
  EXPECT_FLOAT_EQ(Object("shuttle").transform().position().z, 5);
}

TEST_F(WhiteButtonTest, AButtonWithoutPlatformsStillLightsGreenAndCounts) {
  // Neither platform field is set, so both the press and the reset have to work with nothing to
  // move.
  ASSERT_TRUE(Load(WhiteButtonAt("lonely", 0))) << lastError();
  const float buttons = pref::buttons.Get();
  Press("lonely");
  EXPECT_TRUE(Object("lonely/greenLight").activeSelf());
  EXPECT_EQ(pref::buttons.Get(), buttons + 1);
  Button("lonely").ResetWhiteButton();
  EXPECT_TRUE(Object("lonely/redLight").activeSelf());
}

TEST_F(WhiteButtonTest, APressedButtonIgnoresTheBall) {
  ASSERT_TRUE(Load(WhiteButtonAt("starter", 0)));
  Press("starter");
  const float buttons = pref::buttons.Get();
  // Called only to discard the cue of the first press; otherwise the count of 0 below would fail.
  Cues();
  BallBody().useGravity = true;
  // The same height above the button from which Press drops the ball, so only the pressed state
  // can make the difference.
  PutBall({0, 0.17f, 0});
  RunSeconds(0.5);
  EXPECT_EQ(pref::buttons.Get(), buttons);
  EXPECT_EQ(Count(Cues(), "cue RedButton"), 0);
}

}  // namespace
}  // namespace qv::testing
