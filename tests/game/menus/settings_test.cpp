// The settings screen of the menu scene, driven by taps on its controls:
// whole-number steps with lit indicators, switches that take effect on what
// plays at once, the graphics level's effects and preset, the resolution
// applied on close, and the panel convention's back-key hand-over.

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/render/antialiasing.h"
#include "engine/render/brightness_contrast_gamma.h"
#include "engine/render/graphics_settings.h"
#include "engine/render/mobile_bloom.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/menus/settings.h"
#include "game/shell/audio_manager.h"
#include "menu_fixture.h"

namespace qv::testing {
namespace {

// Enters the menu with the managers already running and works the settings by taps, then checks
// each result where it has to arrive: the stored preference, the control's picture or text, and
// the component or system that carries the effect. Cues and events pile up until a Take call
// empties them, so a test that counts them first drops the older ones. Opening and closing take
// time, and a wait must follow before the next step relies on them.
class SettingsTest : public MenuTest {
 protected:
  SettingsTest() {
    graphics = &engine->AddSystem<GraphicsSettings>();
    // Marks the automatic graphics choice as done. With 0 the start of the menu would choose level
    // 4 and replace the 2 that the base fixture stores.
    store().SetInt("saveAutoGraphics", 1);
  }

  // The managers start before the menu, as after the splash, so that the
  // menu finds the stored settings and the screen size already taken.
  void EnterMenu() {
    // The check keeps a second entry in the same test from building another set of managers. The
    // single frame lets them start before the menu scene loads.
    if (!GameManager::Instance()) {
      BuildPersistentManagers(*engine);
      RunFrames(1);
    }
    MenuTest::EnterMenu();
  }
  // The body equals the base version's, but neither method is virtual: the inherited one would
  // call MenuTest::EnterMenu and pass over the managers.
  void EnterIdleMenu() {
    EnterMenu();
    RunSeconds(2);
    TakeCues();
    TakeEvents();
  }

  Settings& screen() { return Find<Settings>(); }
  GameObject& Control(const std::string& name) { return Under("settings", name); }

  void OpenSettings() {
    Tap(Under("sideBar", "Settings"));
    // Longer than the 0.3 s hand-over, so the screen is in place and owns the back key on return.
    RunSeconds(0.5);
  }
  // How many of the slider's step indicators are lit, from the left; -1 when
  // the lit ones are not a run from the left.
  int Lit(const char* prefix) {
    // Walks from the left and remembers the first dark step. Lit, lit, dark, dark gives 2; lit,
    // dark, lit gives -1 at the third step; all dark gives 0. Only opaque white counts as lit.
    int lit = 0;
    bool gap = false;
    for (int step = 1; step <= Settings::steps; ++step) {
      const bool on = Control(prefix + std::to_string(step)).GetComponent<Image>()->color() == Color{1, 1, 1, 1};
      if (on && gap) return -1;
      if (on) ++lit;
      gap = gap || !on;
    }
    return lit;
  }
  static int Count(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }
  AudioSource& musicSource() { return *AudioManager::Instance()->_audioSourceMusic; }
  GameObject& camera() { return Object("mainCamera"); }

  GraphicsSettings* graphics = nullptr;
};

TEST_F(SettingsTest, AFreshProfileShowsSpeedAndSensitivityTwoBothSwitchesOnAndTilt) {
  // The base fixture has marked the first run as done, so these two values are stored by hand.
  // Graphics level 2, sound and music on and control 0 come from that fixture.
  store().SetInt("saveBallSpeed", 2);
  store().SetInt("saveTiltSensitivity", 2);
  EnterIdleMenu();
  OpenSettings();
  EXPECT_EQ(Lit("bsValue"), 2);
  EXPECT_EQ(Lit("tsValue"), 2);
  EXPECT_EQ(Lit("grValue"), 2);
  EXPECT_EQ(Control("soundButton").GetComponent<Image>()->sprite, "SoundOn");
  EXPECT_EQ(Control("musicButton").GetComponent<Image>()->sprite, "MusicOn");
  EXPECT_EQ(Control("controlText").GetComponent<Text>()->text, "TILT");
}

// Each indicator sits where its value lies on the slider, so a tap on it
// picks that value.
TEST_F(SettingsTest, TappingAStepStoresItsWholeNumberAndLightsTheStepsUpToIt) {
  struct Case {
    const char* slider;
    const char* indicators;
    const char* key;
  };
  EnterIdleMenu();
  OpenSettings();
  for (const Case& c : {Case{"sBallSpeed", "bsValue", "saveBallSpeed"},
                        Case{"sTiltSensitivity", "tsValue", "saveTiltSensitivity"},
                        Case{"sGraphics", "grValue", "saveGraphicsQuality"}}) {
    // Going down from 4 to 1 requires steps to go dark, and going up from 1 to 3 requires them to
    // light again.
    for (int value : {4, 1, 3}) {
      SCOPED_TRACE(std::string(c.slider) + " " + std::to_string(value));
      // Emptied before every tap, so the count below belongs to this tap alone and a second click
      // from the same change would show.
      TakeCues();
      Tap(Control(c.indicators + std::to_string(value)));
      EXPECT_EQ(store().GetInt(c.key), value);
      EXPECT_EQ(Control(c.slider).GetComponent<Slider>()->value(), static_cast<float>(value));
      EXPECT_EQ(Lit(c.indicators), value);
      EXPECT_EQ(Count(TakeCues(), "cue Click"), 1);
    }
  }
}

TEST_F(SettingsTest, AValueBetweenStepsIsRoundedToTheNearestStep) {
  EnterIdleMenu();
  OpenSettings();
  Slider& slider = *Control("sBallSpeed").GetComponent<Slider>();
  // With whole numbers off the slider itself lets 3.4 through, so the 3 found in the field, the
  // manager and the indicators comes from the screen's own rounding.
  slider.SetWholeNumbers(false);
  slider.SetValue(3.4f);
  EXPECT_EQ(screen().ballSpeed, 3);
  EXPECT_EQ(GameManager::Instance()->BallSpeed(), 3);
  EXPECT_EQ(Lit("bsValue"), 3);
}

TEST_F(SettingsTest, EachGraphicsLevelSwitchesItsCameraEffectsAndTheMenuKeepsPresetZero) {
  struct Row {
    int level;
    bool bloom;
    bool antialiasing;
  };
  EnterIdleMenu();
  OpenSettings();
  // Bloom joins at level 3 and antialiasing only at 4. The preset stays 0 even at 4, where a level
  // scene would take 1.
  for (const Row& row : {Row{1, false, false}, Row{2, false, false}, Row{3, true, false}, Row{4, true, true}}) {
    SCOPED_TRACE(row.level);
    Tap(Control("grValue" + std::to_string(row.level)));
    EXPECT_EQ(camera().GetComponent<MobileBloom>()->enabled(), row.bloom);
    EXPECT_EQ(camera().GetComponent<Antialiasing>()->enabled(), row.antialiasing);
    // This effect is no part of the switching and stays on at each of the four levels.
    EXPECT_TRUE(camera().GetComponent<BrightnessContrastGamma>()->enabled());
    EXPECT_EQ(graphics->qualityLevel(), 0);
  }
}

TEST_F(SettingsTest, TheReducedResolutionIsAppliedOnCloseOnlyWhenLevelOneIsLeftSet) {
  EnterIdleMenu();
  OpenSettings();
  Tap(Control("grValue1"));
  // A width of 0 means that no resolution has been set so far.
  EXPECT_EQ(graphics->resolutionWidth(), 0) << "not before the close";
  Tap(Control("grValue2"));
  Tap(Control("Close"));
  EXPECT_EQ(graphics->resolutionWidth(), 0) << "back to 2 before closing changes nothing";

  // The close needs time to bring the main menu back before the side bar can be tapped again.
  RunSeconds(0.5);
  OpenSettings();
  Tap(Control("grValue1"));
  Tap(Control("Close"));
  // The fixture's screen is 1920 by 1080. Its short side goes to 720 and the long one follows in
  // proportion: 1920 * 720 / 1080 = 1280.
  EXPECT_EQ(graphics->resolutionWidth(), 1280);
  EXPECT_EQ(graphics->resolutionHeight(), 720);
  EXPECT_FALSE(screen().defaultReso);
}

TEST_F(SettingsTest, APortraitScreenOf1080By2340IsReducedTo720By1560) {
  // The size has to change before the managers and the menu start, because they take it then. The
  // short side is now the width: 1080 becomes 720, and 2340 * 720 / 1080 gives 1560.
  input->scripted().SetScreenSize(1080, 2340);
  RunFrames(1);
  EnterIdleMenu();
  EXPECT_EQ(screen().default_width, 1080);
  EXPECT_EQ(screen().default_height, 2340);
  EXPECT_EQ(screen().min_width, 720);
  EXPECT_EQ(screen().min_height, 1560);
}

TEST_F(SettingsTest, TheSceneStartPlaysNoClickAndOpeningPlaysOneAndReportsSettings) {
  // EnterIdleMenu would empty the cues and hide a click played at the start, so the plain entry is
  // used.
  EnterMenu();
  RunSeconds(2);
  EXPECT_EQ(Count(TakeCues(), "cue Click"), 0);
  TakeEvents();
  OpenSettings();
  EXPECT_EQ(Count(TakeCues(), "cue Click"), 1);
  // Comparing the whole list also rules out a second event.
  EXPECT_EQ(TakeEvents(), std::vector<std::string>{"Settings"});
}

TEST_F(SettingsTest, MusicSwitchedOffStopsTheMenuMusicAtOnceAndOnAgainRestartsIt) {
  EnterIdleMenu();
  // If nothing played here, the check after the first tap would pass without the switch doing
  // anything.
  ASSERT_TRUE(musicSource().isPlaying());
  OpenSettings();
  Tap(Control("Music"));
  EXPECT_FALSE(musicSource().isPlaying());
  EXPECT_EQ(store().GetInt("saveMusic"), 0);
  EXPECT_EQ(Control("musicButton").GetComponent<Image>()->sprite, "MusicOff");
  Tap(Control("Music"));
  EXPECT_TRUE(musicSource().isPlaying());
  EXPECT_EQ(musicSource().clip, "menuMusic");
  EXPECT_EQ(store().GetInt("saveMusic"), 1);
}

TEST_F(SettingsTest, SoundSwitchedOffSilencesTheNextClickAtOnce) {
  EnterIdleMenu();
  OpenSettings();
  TakeCues();
  Tap(Control("Sound"));
  EXPECT_EQ(store().GetInt("saveSound"), 0);
  EXPECT_FALSE(AudioManager::Instance()->sound);
  EXPECT_EQ(Count(TakeCues(), "cue Click"), 0) << "the switch's own click already falls silent";
  EXPECT_EQ(Control("soundButton").GetComponent<Image>()->sprite, "SoundOff");
  // Switching on again is heard: the setting changes before the click plays, in both directions.
  Tap(Control("Sound"));
  EXPECT_EQ(Count(TakeCues(), "cue Click"), 1);
}

TEST_F(SettingsTest, TheControlButtonSwapsTiltAndJoystickAndReportsEachChange) {
  EnterIdleMenu();
  OpenSettings();
  // Drops the event sent by opening the screen, so that only the control changes remain for the
  // comparison.
  TakeEvents();
  Tap(Control("Control"));
  EXPECT_EQ(Control("controlText").GetComponent<Text>()->text, "JOYSTICK");
  EXPECT_EQ(store().GetInt("saveControl"), 1);
  Tap(Control("Control"));
  EXPECT_EQ(Control("controlText").GetComponent<Text>()->text, "TILT");
  EXPECT_EQ(store().GetInt("saveControl"), 0);
  EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"ChangeControl", "ChangeControl"}));
}

TEST_F(SettingsTest, TheBackKeyClosesTheScreenOnlyAfterItsHandOverAndThenReachesTheExitBox) {
  EnterIdleMenu();
  // OpenSettings would wait 0.5 s and so pass the hand-over, hence the bare tap here.
  Tap(Under("sideBar", "Settings"));
  PressBack();
  EXPECT_TRUE(Object("settings").activeSelf()) << "within 0.3 s the back key does nothing";
  RunSeconds(0.3);
  EXPECT_EQ(State(), BackState::settings);
  EXPECT_EQ(Object("settings").transform().localPosition(), Vec3(0, 0, 0));
  EXPECT_FALSE(Object("mainMenu").activeSelf());
  PressBack();
  // Closing has its own hand-over: the state is none at once, and openExit follows only after the
  // wait, with the screen switched off and parked at hiddenY.
  EXPECT_EQ(State(), BackState::none);
  RunSeconds(0.35);
  EXPECT_EQ(State(), BackState::openExit);
  EXPECT_FALSE(Object("settings").activeSelf());
  EXPECT_EQ(Object("settings").transform().localPosition(), Vec3(0, Settings::hiddenY, 0));
  EXPECT_TRUE(Object("mainMenu").activeSelf());
}

TEST_F(SettingsTest, TheFirstAutomaticChoiceAppliesTheTopLevelThroughTheScreenWithoutAClick) {
  // Takes back the mark set in the constructor, so the menu chooses a level as it starts. The
  // stored level is 2 until then, which makes the 4 below a real change.
  store().SetInt("saveAutoGraphics", 0);
  EnterMenu();
  RunSeconds(0.5);
  EXPECT_EQ(store().GetInt("saveGraphicsQuality"), 4);
  EXPECT_EQ(screen().graphics, 4);
  EXPECT_EQ(Control("sGraphics").GetComponent<Slider>()->value(), 4.0f);
  EXPECT_EQ(Lit("grValue"), 4);
  EXPECT_TRUE(camera().GetComponent<Antialiasing>()->enabled());
  // Nothing has emptied the cues since the scene was entered, so this covers the whole start.
  EXPECT_EQ(Count(TakeCues(), "cue Click"), 0);
}

}  // namespace
}  // namespace qv::testing
