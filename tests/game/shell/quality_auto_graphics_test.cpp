// The automatic graphics choice, driven by a scripted clock: a frame length
// of 1/30 s is a slow device, 1/60 s a fast one. It starts at the top level,
// steps down every 3 s while the rate stays below 45, and is made once per
// installation.

#include <gtest/gtest.h>

#include <vector>

#include "engine/time/time.h"
#include "game/shell/auto_graphics.h"
#include "quality_fixture.h"

namespace qv::testing {
namespace {

// Runs AutoGraphics at a chosen frame length and reads its decisions back from the stored level
// and flag. Creating the component stores the top level at once; Record then advances the clock
// and samples the store once a second. The rate is checked every 3 s, and a rate below 45 costs
// one level until the lowest is reached. The flag saveAutoGraphics is written only at the end, so
// an unfinished choice leaves no mark, while a finished one keeps later runs from touching the
// level.
class AutoGraphicsTest : public QualityTest {
 protected:
  AutoGraphics& Create() {
    GameObject& object = engine->CreateObject("AutoGraphics");
    return *object.AddComponent<AutoGraphics>();
  }

  // The stored level and flag at each whole second up to `seconds`, sampled
  // just after the second passed.
  struct Sample {
    int level;
    int chosen;
    bool operator==(const Sample&) const = default;
  };
  std::vector<Sample> Record(int seconds, double frame) {
    std::vector<Sample> samples;
    // Times are measured from here, so Record can be called again to carry on with another frame
    // length. The small margin in the loop takes the sample one frame past the second, so a
    // rounding error in the summed frames cannot put it before a step.
    const double start = Time::time();
    for (int second = 1; second <= seconds; ++second) {
      while (Time::time() - start < second + 1e-6) RunFrames(1, frame);
      samples.push_back({store().GetInt("saveGraphicsQuality"), store().GetInt("saveAutoGraphics")});
    }
    return samples;
  }
};

TEST_F(AutoGraphicsTest, AFastDeviceKeepsTheTopLevelAndTheChoiceEndsAfterFourSeconds) {
  store().SetInt("saveGraphicsQuality", 2);
  StartManagers();
  GameObject& camera = MakeCamera();
  AutoGraphics& choice = Create();
  // The stored 2 is replaced as soon as the component is created, before a frame has run.
  EXPECT_EQ(store().GetInt("saveGraphicsQuality"), 4);
  const std::vector<Sample> expected = {{4, 0}, {4, 0}, {4, 0}, {4, 1}, {4, 1}};
  EXPECT_EQ(Record(5, 1.0 / 60), expected);
  EXPECT_EQ(choice.fps, 60);
  EXPECT_FALSE(choice.enabled());
  EXPECT_EQ(EffectsOn(camera), (Effects{true, true, true, 0}));
}

TEST_F(AutoGraphicsTest, ASlowDeviceStepsDownToTheLowestLevelAndTheChoiceEndsAfterTenSeconds) {
  GameManager& game = StartManagers();
  GameObject& camera = MakeCamera();
  AutoGraphics& choice = Create();
  // Steps at 3, 6 and 9 s take the level from 4 to 1; the flag follows at 10 s.
  const std::vector<Sample> expected = {{4, 0}, {4, 0}, {3, 0}, {3, 0}, {3, 0}, {2, 0},
                                        {2, 0}, {2, 0}, {1, 0}, {1, 1}, {1, 1}};
  EXPECT_EQ(Record(11, 1.0 / 30), expected);
  EXPECT_EQ(choice.fps, 30);
  EXPECT_EQ(EffectsOn(camera), (Effects{false, false, true, 0}));
  // The lowest level also renders at a reduced resolution, worked out from the screen size the
  // game manager holds.
  const Resolution reduced = GraphicsLevel::Reduced({game._screenWidth, game._screenHeight});
  EXPECT_EQ(graphics->resolutionWidth(), reduced.width);
  EXPECT_EQ(graphics->resolutionHeight(), reduced.height);
}

TEST_F(AutoGraphicsTest, ARateOfExactlyFortyFiveIsFastEnough) {
  StartManagers();
  AutoGraphics& choice = Create();
  Record(5, 1.0 / 45);
  // The test for a slow device is strictly below 45, so this rate costs no level.
  EXPECT_EQ(choice.fps, 45);
  EXPECT_EQ(store().GetInt("saveGraphicsQuality"), 4);
  EXPECT_EQ(store().GetInt("saveAutoGraphics"), 1);
}

TEST_F(AutoGraphicsTest, ARateThatImprovesStopsTheStepsWhereItReachesFortyFive) {
  StartManagers();
  Create();
  Record(4, 1.0 / 30);
  EXPECT_EQ(store().GetInt("saveGraphicsQuality"), 3);
  // The check at 6 s finds a fast rate, so the level lost at 3 s is not given back and the choice
  // ends.
  Record(4, 1.0 / 60);
  EXPECT_EQ(store().GetInt("saveGraphicsQuality"), 3);
  EXPECT_EQ(store().GetInt("saveAutoGraphics"), 1);
}

TEST_F(AutoGraphicsTest, OnceChosenItDoesNothingOnLaterRuns) {
  store().SetInt("saveGraphicsQuality", 2);
  store().SetInt("saveAutoGraphics", 1);
  StartManagers();
  AutoGraphics& choice = Create();
  RunFrames(1);
  EXPECT_TRUE(choice._autoGraphics);
  EXPECT_FALSE(choice.enabled());
  // Long enough at a slow rate to take an unfinished choice down to 1.
  Record(11, 1.0 / 30);
  EXPECT_EQ(store().GetInt("saveGraphicsQuality"), 2);
}

TEST_F(AutoGraphicsTest, LeavingTheSceneBeforeTheEndStartsTheChoiceAgainFromTheTop) {
  StartManagers();
  GameObject& object = Create().gameObject();
  Record(4, 1.0 / 30);
  ASSERT_EQ(store().GetInt("saveGraphicsQuality"), 3);
  engine->Destroy(object);
  RunFrames(1);
  EXPECT_EQ(store().GetInt("saveAutoGraphics"), 0);
  Create();
  EXPECT_EQ(store().GetInt("saveGraphicsQuality"), 4);
}

TEST_F(AutoGraphicsTest, TheSettingsScreenAppliesTheLevelWhenTheSceneWiresIt) {
  StartManagers();
  GameObject& camera = MakeCamera();
  GameObject& object = engine->CreateObject("AutoGraphics");
  // The object is inactive so that the component cannot start before changeGraphics is set.
  // Otherwise the first call, for level 4, would be missed.
  object.SetActive(false);
  auto* choice = object.AddComponent<AutoGraphics>();
  std::vector<int> applied;
  choice->changeGraphics = [&] { applied.push_back(GameManager::Instance()->GraphicsQuality()); };
  object.SetActive(true);
  Record(11, 1.0 / 30);
  // One call for the start and one for each step. The callback reads the level from the game
  // manager, so the new level has to be stored before the call.
  EXPECT_EQ(applied, (std::vector<int>{4, 3, 2, 1}));
  // The screen owns the effects then; the component leaves them alone.
  EXPECT_EQ(EffectsOn(camera), (Effects{false, false, true, 0}));
}

}  // namespace
}  // namespace qv::testing
