// Black buttons through the real prefabs: a press sinks the bollards and
// swaps the lights, a timed button counts down on itself and in the HUD and
// raises them again, and the resets of a checkpoint restore put it all back.

#include "button_course_fixture.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/gameplay.h"
#include "game/mechanisms/black_button.h"
#include "game/mechanisms/mechanism_kit.h"

namespace qv::testing {
namespace {

// Builds the JSON for one gate as a list entry for Load. The prefab alone doesn't tell the button
// which bollards, lights and text belong to it, so the overrides name them by path from the gate's
// own name: "gate" gives "gate/cylinders". Each gate in a course therefore needs its own name, or
// the paths become ambiguous. The seconds matter to the timed prefab; a plain button stays down
// whatever they say.
std::string Gate(const std::string& name, const std::string& prefab, const Vec3& at, int seconds = 10) {
  const std::string p = name + "/";
  return R"({"name": ")" + name + R"(", "prefab": ")" + prefab + R"(", "position": [)" +
         std::to_string(at.x) + ", " + std::to_string(at.y) + ", " + std::to_string(at.z) + R"(],
    "overrides": {"RedButton": {"components": {"BlackButton": {"seconds": )" +
         std::to_string(seconds) + R"(, "cylinders": ")" + p + R"(cylinders", "redLight": ")" + p +
         R"(redLight", "greenLight": ")" + p + R"(greenLight", "timerText": ")" + p + R"(timerText"}}}}})";
}

class BlackButtonTest : public CourseTest {
 protected:
  // The component sits on the RedButton child, while the gate's root holds the bollards, lights
  // and text beside it.
  BlackButton& Button(const std::string& name) { return Get<BlackButton>(name + "/RedButton"); }
  float BollardsY(const std::string& name) {
    return Object(name + "/cylinders").transform().localPosition().y;
  }
  float ButtonZ(const std::string& name) { return Object(name + "/RedButton").transform().localPosition().z; }
  bool RedShown(const std::string& name) { return Object(name + "/redLight").activeSelf(); }
  bool GreenShown(const std::string& name) { return Object(name + "/greenLight").activeSelf(); }
  // The button's sphere collider doubles as its readiness: it is off from the press until the
  // button may be used again.
  bool CanPress(const std::string& name) { return Get<SphereCollider>(name + "/RedButton").enabled(); }
  std::string ButtonText(const std::string& name) { return Get<TextMesh>(name + "/timerText").text; }

  // Rolls the ball onto the button, waits for the press and takes the ball
  // away again; returns the time of the press.
  double Press(const std::string& name) {
    // The ball is dropped from 0.17 above the gate's origin. Parking turned its gravity off, so
    // that has to come back on first. The returned time is read after the frame in which the press
    // was noticed, so it can lag the real press by a frame; callers compare with margins of about
    // 0.1 s. A failed wait is recorded and the test goes on.
    const Vec3 at = Object(name).transform().position();
    BallBody().useGravity = true;
    PutBall(at + Vec3(0, 0.17f, 0));
    EXPECT_TRUE(RunUntil([&] { return Button(name).pressed; }, 1.0)) << name;
    const double pressedAt = Now();
    ParkBall();
    return pressedAt;
  }

  // The level HUD's countdown panel, hidden and parked as the level starts.
  void Hud() {
    // The names matter, as HudPanel and HudText look the two objects up by them. The label is a
    // child of the panel, so it is hidden and shown together with it.
    GameObject& panel = engine->CreateObject("buttonTimer", nullptr, std::make_unique<RectTransform>());
    panel.transform().SetLocalPosition({0, 630, 0});
    GameObject& label =
        engine->CreateObject("buttonTimerText", &panel.transform(), std::make_unique<RectTransform>());
    label.AddComponent<Text>();
    panel.SetActive(false);
  }
  std::string HudText() { return Get<Text>("buttonTimerText").text; }
  GameObject& HudPanel() { return Object("buttonTimer"); }
};

TEST_F(BlackButtonTest, APressSinksTheBollardsAfterTheButtonAndSwapsTheLights) {
  ASSERT_TRUE(Load(Gate("gate", "BlackButton", {0, 0, 0}))) << lastError();
  ParkBall();
  RunFrames(2);
  EXPECT_TRUE(RedShown("gate"));
  EXPECT_FALSE(GreenShown("gate"));
  EXPECT_FLOAT_EQ(ButtonZ("gate"), BlackButton::buttonUp);
  // The counter is a stored preference, so the test compares against its value before the press
  // instead of assuming zero.
  const float buttonsBefore = pref::buttons.Get();

  const double t0 = Press("gate");
  EXPECT_FALSE(RedShown("gate"));
  EXPECT_TRUE(GreenShown("gate"));
  EXPECT_FALSE(CanPress("gate"));
  EXPECT_EQ(pref::buttons.Get(), buttonsBefore + 1);
  EXPECT_EQ(Count(Cues(), "cue RedButton"), 1);

  // Two samples bracket the start of the sinking: at 0.45 s the bollards haven't moved, at 0.7 s
  // they have and the button is fully in.
  RunTo(t0 + 0.45);
  EXPECT_FLOAT_EQ(BollardsY("gate"), BlackButton::bollardsUp);  // the button goes first
  EXPECT_LT(ButtonZ("gate"), BlackButton::buttonUp);
  RunTo(t0 + 0.7);
  EXPECT_LT(BollardsY("gate"), BlackButton::bollardsUp);
  EXPECT_NEAR(ButtonZ("gate"), BlackButton::buttonPressed, 1e-5f);
  EXPECT_TRUE(Sounding("bollardMotor"));
  RunTo(t0 + 4.1);
  EXPECT_NEAR(BollardsY("gate"), BlackButton::bollardsDown, 1e-5f);

  // A plain button stays down for the rest of the run.
  RunTo(t0 + 30);
  EXPECT_NEAR(BollardsY("gate"), BlackButton::bollardsDown, 1e-5f);
  EXPECT_TRUE(GreenShown("gate"));
  EXPECT_FALSE(CanPress("gate"));
}

TEST_F(BlackButtonTest, TheBollardsReallyLetTheBallThroughOnceDown) {
  ASSERT_TRUE(Load(Gate("gate", "BlackButton", {0, 0, 0})));
  const float bollardX = Object("gate/cylinders/bollard_2").transform().position().x;
  const float gateZ = Object("gate/cylinders").transform().position().z;
  // Rolls the ball straight at a bollard, not at a gap, and returns its z a second later. PutBall
  // zeroes the velocity, so the push must come after it.
  auto rollAtBollard = [&] {
    BallBody().useGravity = true;
    PutBall({bollardX, 0.15f, gateZ - 0.6f});
    // Fast enough to carry past the gate with the ball's rolling drag.
    BallBody().velocity = {0, 0, 3};
    RunSeconds(1.0);
    return ball->transform().position().z;
  };
  // The blocked roll comes first to prove the bollards stop this very shot; otherwise the second
  // roll would show nothing.
  EXPECT_LT(rollAtBollard(), gateZ);  // blocked
  Press("gate");
  // Longer than the 4.1 s by which a pressed gate is fully down.
  RunSeconds(4.2);
  EXPECT_GT(rollAtBollard(), gateZ + 0.5f);  // through
}

TEST_F(BlackButtonTest, ATimedButtonCountsDownThenRaisesTheBollardsAndCanBePressedAgain) {
  Hud();
  ASSERT_TRUE(Load(Gate("timed", "TimedBlackButton", {0, 0, 0}, 10))) << lastError();
  ParkBall();
  RunFrames(2);
  const double t0 = Press("timed");
  RunTo(t0 + 0.1);
  EXPECT_EQ(ButtonText("timed"), "00:10");
  EXPECT_EQ(HudText(), "00:10");
  EXPECT_TRUE(HudPanel().activeSelf());
  RunTo(t0 + 0.7);
  EXPECT_EQ(HudPanel().transform().localPosition(), Gameplay::buttonTimerShown);
  // Samples fall just after a tick: three whole seconds have gone, so 10 - 3 = 7.
  RunTo(t0 + 3.1);
  EXPECT_EQ(ButtonText("timed"), "00:07");
  RunTo(t0 + 9.9);
  EXPECT_EQ(ButtonText("timed"), "00:01");
  RunTo(t0 + 10.1);
  EXPECT_EQ(ButtonText("timed"), "00:00");
  EXPECT_EQ(HudText(), "00:00");
  // Reaching zero doesn't raise the bollards yet; they stay down for about one more second.
  RunTo(t0 + 10.9);
  EXPECT_NEAR(BollardsY("timed"), BlackButton::bollardsDown, 1e-5f);
  RunTo(t0 + 11.2);
  EXPECT_GT(BollardsY("timed"), BlackButton::bollardsDown);  // rising from 11 s
  RunTo(t0 + 11.7);
  EXPECT_FALSE(HudPanel().activeSelf());  // slid out and hidden
  EXPECT_EQ(HudPanel().transform().localPosition(), Gameplay::buttonTimerHidden);
  // The rise starts at 11 s and takes about 3.5 s, so 14.4 and 14.6 bracket its end.
  RunTo(t0 + 14.4);
  EXPECT_LT(BollardsY("timed"), BlackButton::bollardsUp);
  RunTo(t0 + 14.6);
  EXPECT_NEAR(BollardsY("timed"), BlackButton::bollardsUp, 1e-5f);
  EXPECT_FALSE(CanPress("timed"));
  // The collider comes back about half a second after the bollards are up, so a ball can't press
  // during the return.
  RunTo(t0 + 14.9);
  EXPECT_FALSE(CanPress("timed"));
  RunTo(t0 + 15.1);
  EXPECT_TRUE(CanPress("timed"));
  EXPECT_NEAR(ButtonZ("timed"), BlackButton::buttonUp, 1e-5f);
  EXPECT_TRUE(RedShown("timed"));
  EXPECT_FALSE(GreenShown("timed"));

  const float buttonsBefore = pref::buttons.Get();
  Press("timed");
  EXPECT_EQ(pref::buttons.Get(), buttonsBefore + 1);
}

struct CountdownCase {
  int seconds;
  const char* first;   // shown at the press
  const char* second;  // one second later
};

class Countdown : public BlackButtonTest, public ::testing::WithParamInterface<CountdownCase> {};

// No HUD panel is made here, so this also covers a timed button in a level without one.
TEST_P(Countdown, TheDisplayStartsAtTheButtonsSecondsInMinutesAndSeconds) {
  ASSERT_TRUE(Load(Gate("timed", "TimedBlackButton", {0, 0, 0}, GetParam().seconds))) << lastError();
  const double t0 = Press("timed");
  RunTo(t0 + 0.1);
  EXPECT_EQ(ButtonText("timed"), GetParam().first);
  RunTo(t0 + 1.1);
  EXPECT_EQ(ButtonText("timed"), GetParam().second);
}

// 75 splits into 1 minute and 15 seconds, 60 crosses the minute on its first tick, 605 needs two
// minute digits, and 0 must stay at zero instead of going negative.
INSTANTIATE_TEST_SUITE_P(Table, Countdown,
                         ::testing::Values(CountdownCase{10, "00:10", "00:09"},
                                           CountdownCase{75, "01:15", "01:14"},
                                           CountdownCase{60, "01:00", "00:59"},
                                           CountdownCase{0, "00:00", "00:00"},
                                           CountdownCase{605, "10:05", "10:04"}));

TEST_F(BlackButtonTest, APressedButtonIgnoresTheBallAndCountsNothing) {
  ASSERT_TRUE(Load(Gate("gate", "BlackButton", {0, 0, 0})));
  Press("gate");
  // Taking the cues empties the log, so the press's own cue isn't counted below.
  Cues();
  const float buttons = pref::buttons.Get();
  // Parking between passes ends the contact, so each pass is a fresh touch.
  for (int pass = 0; pass < 3; ++pass) {
    BallBody().useGravity = true;
    PutBall({0, 0.17f, 0});
    RunSeconds(0.3);
    ParkBall();
    RunSeconds(0.1);
  }
  EXPECT_EQ(pref::buttons.Get(), buttons);
  EXPECT_EQ(Count(Cues(), "cue RedButton"), 0);
}

TEST_F(BlackButtonTest, OnlyTheBallPressesTheButton) {
  ASSERT_TRUE(Load(Gate("gate", "BlackButton", {0, 0, 0}) + R"(,
    {"name": "crate", "tag": "Cube", "position": [0, 0.2, 0],
     "components": {"Rigidbody": {}, "BoxCollider": {"size": [0.2, 0.2, 0.2]}}})"));
  // With the ball away, the crate is the one body that could press.
  ParkBall();
  RunSeconds(1);
  EXPECT_FALSE(Button("gate").pressed);
  EXPECT_TRUE(CanPress("gate"));
}

TEST_F(BlackButtonTest, ResetTimerMidCountdownPutsEverythingBackAndTheCountdownStops) {
  Hud();
  ASSERT_TRUE(Load(Gate("timed", "TimedBlackButton", {0, 0, 0}, 10)));
  const double t0 = Press("timed");
  // Late enough for the sinking and the countdown to be under way, early enough that neither has
  // finished.
  RunTo(t0 + 3.2);
  ASSERT_LT(BollardsY("timed"), BlackButton::bollardsUp);
  // The checks that follow run no frame in between, so the reset must take effect within the call.
  Button("timed").ResetTimer();
  EXPECT_FLOAT_EQ(BollardsY("timed"), BlackButton::bollardsUp);
  EXPECT_FLOAT_EQ(ButtonZ("timed"), BlackButton::buttonUp);
  EXPECT_TRUE(CanPress("timed"));
  EXPECT_TRUE(RedShown("timed"));
  EXPECT_FALSE(GreenShown("timed"));
  EXPECT_EQ(Button("timed").timeCount, 0);
  EXPECT_EQ(ButtonText("timed"), "00:00");
  EXPECT_EQ(HudText(), "00:00");
  EXPECT_FALSE(Sounding("bollardMotor"));
  // An undisturbed run would end at about 15 s, so 16 s gives any leftover step time to show.
  RunTo(t0 + 16);
  // No tick, tween or raise of the cancelled run touched anything since.
  EXPECT_EQ(ButtonText("timed"), "00:00");
  EXPECT_FALSE(HudPanel().activeSelf());
  EXPECT_FLOAT_EQ(BollardsY("timed"), BlackButton::bollardsUp);
  EXPECT_FLOAT_EQ(ButtonZ("timed"), BlackButton::buttonUp);
  EXPECT_TRUE(CanPress("timed"));
}

TEST_F(BlackButtonTest, ResetBlackButtonStopsTheSinkingAtOnceAndLeavesAnUnpressedButtonUp) {
  // The spare gate is never pressed; it shows that resetting an unused button changes nothing.
  ASSERT_TRUE(Load(Gate("gate", "BlackButton", {0, 0, 0}) + ", " + Gate("spare", "BlackButton", {3, 0, 0})));
  const double t0 = Press("gate");
  RunTo(t0 + 2);
  Button("gate").ResetBlackButton();
  Button("spare").ResetBlackButton();
  // Past the time the sinking would have ended, so a movement still running would have left the
  // bollards down.
  RunTo(t0 + 6);
  for (const char* name : {"gate", "spare"}) {
    EXPECT_FLOAT_EQ(BollardsY(name), BlackButton::bollardsUp) << name;
    EXPECT_FLOAT_EQ(ButtonZ(name), BlackButton::buttonUp) << name;
    EXPECT_TRUE(CanPress(name)) << name;
    EXPECT_TRUE(RedShown(name)) << name;
  }
  // The used-state flag stays for the run controller's pruning.
  EXPECT_TRUE(Button("gate").pressed);
  EXPECT_FALSE(Button("spare").pressed);
}

TEST_F(BlackButtonTest, TheMotorStaysQuietWithTheSoundSettingOff) {
  ASSERT_TRUE(Load(Gate("gate", "BlackButton", {0, 0, 0})));
  game->SetSound(false);
  const double t0 = Press("gate");
  RunTo(t0 + 1);
  EXPECT_FALSE(Sounding("bollardMotor"));
  // The setting silences the motor but must not stop the movement.
  EXPECT_LT(BollardsY("gate"), BlackButton::bollardsUp);
}

}  // namespace
}  // namespace qv::testing
