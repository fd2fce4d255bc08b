// A device with nothing to tilt (no motion sensor, or one the player
// refused) plays with the joystick: the control choice of level 1 and the
// settings screen say that tilt is not available instead of offering it, the
// ball obeys the joystick whatever was saved, and a sensor that comes while
// the choice shows brings the tilt button back.

#include <gtest/gtest.h>

#include "game_run.h"

namespace qv::flow {
namespace {

using Strings = std::vector<std::string>;

// Level 1 from the menu's Play on a fresh install (the saved control is
// tilt), up to the control choice.
const std::string toTheChoice =
    "set pref privacyConsent int 1\nwait 9\ntap Play\nwait 6.5\n";

double X(const std::string& vector) { return std::stod(vector.substr(1)); }

TEST(TiltUnavailableFlow, LevelOnesChoiceSaysTiltIsNotAvailableAndTheJoystickSteersTheBall) {
  const GameRun run = PlayScript(
      "sensor off\n" + toTheChoice +
      "print controlTiltBtn\nprint controlScreen/tiltUnavailable\nprint controlScreen/tiltUnavailable/hint\nprint controlJoystickBtn\n"
      "tap TapSkipControl\nwait 2\ntap TapToStart\nwait 1\n"
      "print playerBall\nprint joystick\nprint calibrateIcon\nprint input\n"
      // A drag to the right on the joystick, held for two seconds.
      "touch down 0 300 300\nframes 1\ntouch move 0 420 300\nwait 2\nprint playerBall\ntouch up 0 420 300\n"
      // Paused and resumed, the joystick stays the control.
      "back\nwait 0.5\ntap Resume\nwait 2.5\nprint playerBall\nprint pref saveControl\n");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(Values(run.output, "controlTiltBtn.active"), Strings{"false"}) << run.output;
  EXPECT_EQ(Values(run.output, "controlScreen/tiltUnavailable.activeInHierarchy"), Strings{"true"}) << run.output;
  EXPECT_EQ(Values(run.output, "controlScreen/tiltUnavailable/hint.Text.text"), Strings{"\"tilt is not available\""})
      << run.output;
  // The joystick shows as the choice, in light blue.
  EXPECT_EQ(Values(run.output, "controlJoystickBtn.Image.color"), Strings{"(0.4862745, 0.76862746, 1, 1)"})
      << run.output;
  // The saved tilt is kept for a device that has it; this one steers by joystick.
  EXPECT_EQ(Values(run.output, "playerBall.Controller.control"), (Strings{"1", "1", "1"})) << run.output;
  EXPECT_EQ(Values(run.output, "joystick.active"), Strings{"true"}) << run.output;
  EXPECT_EQ(Values(run.output, "calibrateIcon.active"), Strings{"false"}) << run.output;
  EXPECT_EQ(Values(run.output, "input.multiTouch"), Strings{"true"}) << run.output;
  EXPECT_EQ(Values(run.output, "pref saveControl"), Strings{"0"}) << run.output;
  // The drag put input on the ball and rolled it.
  const Strings places = Values(run.output, "playerBall.position");
  ASSERT_EQ(places.size(), 3u) << run.output;
  const Strings sideways = Values(run.output, "playerBall.Controller.h");
  ASSERT_EQ(sideways.size(), 3u) << run.output;
  EXPECT_GT(std::stod(sideways[1]), 0.1) << run.output;
  EXPECT_GT(std::abs(X(places[1]) - X(places[0])), 0.3) << run.output;
}

TEST(TiltUnavailableFlow, ASensorThatComesWhileTheChoiceShowsBringsTheTiltButtonBack) {
  const GameRun run = PlayScript(
      "sensor off\n" + toTheChoice + "print controlTiltBtn\nprint controlScreen/tiltUnavailable\n" +
      "sensor on\nframes 1\nprint controlTiltBtn\nprint controlScreen/tiltUnavailable\n"
      "tap controlTiltBtn\ntap TapSkipControl\nwait 2\ntap TapToStart\nwait 1\n"
      "print playerBall\nprint joystick\nprint pref saveControl\n");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(Values(run.output, "controlTiltBtn.active"), (Strings{"false", "true"})) << run.output;
  EXPECT_EQ(Values(run.output, "controlScreen/tiltUnavailable.active"), (Strings{"true", "false"})) << run.output;
  // The saved tilt shows as the choice again, where the joystick was marked.
  EXPECT_EQ(Values(run.output, "controlTiltBtn.Image.color"),
            (Strings{"(0.18039216, 0.5254902, 0.87058824, 1)", "(0.4862745, 0.76862746, 1, 1)"}))
      << run.output;
  EXPECT_EQ(Values(run.output, "playerBall.Controller.control"), Strings{"0"}) << run.output;
  EXPECT_EQ(Values(run.output, "playerBall.Accelerometer.enabled"), Strings{"true"}) << run.output;
  EXPECT_EQ(Values(run.output, "joystick.active"), Strings{"false"}) << run.output;
  EXPECT_EQ(Values(run.output, "pref saveControl"), Strings{"0"}) << run.output;
}

TEST(TiltUnavailableFlow, TheSettingsScreenOffersNoControlSwitchWithoutTilt) {
  const GameRun run = PlayScript(
      "set pref privacyConsent int 1\nsensor off\nwait 9\ntap Settings\nwait 1\n"
      "print settings/Control\nprint settings/tiltUnavailable\nprint settings/tiltUnavailable/label\n"
      "sensor on\nframes 1\nprint settings/Control\nprint settings/tiltUnavailable\n"
      "tap settings/Control\nprint pref saveControl\n");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(Values(run.output, "settings/Control.active"), (Strings{"false", "true"})) << run.output;
  EXPECT_EQ(Values(run.output, "settings/tiltUnavailable.active"), (Strings{"true", "false"})) << run.output;
  EXPECT_EQ(Values(run.output, "settings/tiltUnavailable/label.Text.text"), Strings{"\"JOYSTICK\""})
      << run.output;
  EXPECT_EQ(Values(run.output, "pref saveControl"), Strings{"1"}) << run.output;
}

}  // namespace
}  // namespace qv::flow
