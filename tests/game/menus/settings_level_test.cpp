// The settings screen over a paused level: it slides in with the pause
// panel in real time, speed and sensitivity reach the ball and the camera
// before it closes, the top graphics level takes the richer preset, and the
// back key closes it and then resumes the level.

#include "engine/render/graphics_settings.h"
#include "engine/ui/slider.h"
#include "game/core/gameplay_fixture.h"
#include "game/menus/settings.h"

namespace qv::testing {
namespace {

// Starts a run, pauses it and opens the settings from the pause panel, then reads positions,
// component values and the back state from the live scene. Controls are worked by console commands
// given to Do, and a test must wait with RunSeconds before it checks where a panel has come to
// rest. The constructor adds the graphics system, so it exists before a run starts.
class LevelSettingsTest : public LevelRunTest {
 protected:
  LevelSettingsTest() { graphics = &engine->AddSystem<GraphicsSettings>(); }

  void OpenOverPause() {
    StartRun();
    PauseRun();
    Do("tap pause/Settings");
    // 0.35 s lies just past the 0.3 s hand-over of the back key, so the callers find the panels at
    // rest and the back state settled.
    RunSeconds(0.35);
  }
  Vec3 LocalPosition(const std::string& name) { return Object(name).transform().localPosition(); }
  Controller& controller() { return *ball()->GetComponent<Controller>(); }
  CameraControl& camera() { return *engine->Find("mainCamera")->GetComponent<CameraControl>(); }

  GraphicsSettings* graphics = nullptr;
};

TEST_F(LevelSettingsTest, ThePanelSlidesInWithThePausePanelWhileTheGameStaysPaused) {
  OpenOverPause();
  // The time scale is 0 here, so an animation on scaled time could not have reached the two end
  // positions checked below.
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_EQ(LocalPosition("settings"), Vec3(0, Settings::levelShownY, 0));
  EXPECT_EQ(LocalPosition("pause"), Settings::pauseAside);
  EXPECT_FALSE(Shown("Resume")) << "the pause panel cannot act behind the settings";
  EXPECT_FALSE(Object("pause").transform().FindChild("Settings")->gameObject().activeSelf());
  EXPECT_EQ(backState(), BackState::settings);
}

TEST_F(LevelSettingsTest, SpeedAndSensitivityReachTheBallAndCameraBeforeTheClose) {
  OpenOverPause();
  for (int step = 1; step <= Settings::steps; ++step) {
    SCOPED_TRACE(step);
    // Steps count from 1 and speedTable from 0, so step 3 must give speedTable[2]. The controller
    // is read with the settings still open.
    Do("tap settings/bsValue" + std::to_string(step));
    EXPECT_EQ(controller().moveSpeed, Controller::speedTable[step - 1].moveSpeed);
    EXPECT_EQ(controller().angularVelocity, Controller::speedTable[step - 1].angularVelocity);
  }
  Do("tap settings/tsValue1");
  // The camera's value at step 1 is only a reference: step 4 has to give a different one, while
  // the manager keeps the step number itself, 4.
  const float low = camera().tiltSensitivity;
  Do("tap settings/tsValue4");
  EXPECT_NE(camera().tiltSensitivity, low);
  EXPECT_EQ(game().TiltSensitivity(), 4);
}

TEST_F(LevelSettingsTest, TheTopGraphicsLevelUsesPresetOneInALevel) {
  OpenOverPause();
  Do("tap settings/grValue4");
  // Going back to level 3 shows that preset 1 is also taken away again, not only set.
  EXPECT_EQ(graphics->qualityLevel(), 1);
  Do("tap settings/grValue3");
  EXPECT_EQ(graphics->qualityLevel(), 0);
}

TEST_F(LevelSettingsTest, BackClosesThePanelAndAfterItsHandOverResumesTheLevel) {
  OpenOverPause();
  Do("back");
  RunFrames(1);
  // The state is none while the panels change places and gameplay only after the wait, so the
  // second back key is sent once the level answers to it.
  EXPECT_EQ(backState(), BackState::none);
  RunSeconds(0.35);
  EXPECT_EQ(backState(), BackState::gameplay);
  EXPECT_EQ(LocalPosition("pause"), Vec3(0, 0, 0));
  EXPECT_FALSE(Object("settings").activeSelf());
  EXPECT_TRUE(Shown("Resume"));
  Do("back");
  RunSeconds(0.5);
  EXPECT_TRUE(Shown("calibrate")) << "the resume countdown runs";
}

}  // namespace
}  // namespace qv::testing
