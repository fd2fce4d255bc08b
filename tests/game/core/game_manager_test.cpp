// GameManager: settings written through at once, bools as 1 or 0, the coin
// balance as a float, multi-touch never stored, and one instance for the run.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/scene/scene_registry.h"
#include "game/core/pref_keys.h"
#include "game/shell/audio_manager.h"
#include "managers_fixture.h"

namespace qv::testing {
namespace {

class GameManagerTest : public ManagersTest {
 protected:
  // The journal must outlive the objects that write to it.
  ~GameManagerTest() override { engine.reset(); }
  // A component standing in for the status bar's lifetime.
  Component& StatusBarComponent(GameObject& object) { return *object.AddComponent<Recorder>(&journal); }
  // Members of this class are destroyed before those of its bases, and the engine belongs to a
  // base. Without the reset in the destructor, recorders could still write here after the journal
  // had gone.
  std::vector<std::string> journal;
};

// Member function pointers let one test body serve several settings. The key is spelled out as
// text, so renaming a stored key, which would lose players' settings, fails here.
struct IntSetterCase {
  const char* name;
  void (GameManager::*set)(int);
  int (GameManager::*get)() const;
  const char* key;
};

class IntSetting : public GameManagerTest, public ::testing::WithParamInterface<IntSetterCase> {};

TEST_P(IntSetting, IsStoredAndWrittenThroughAtOnce) {
  // No frame runs between a setter and the read from the store, which is what makes the write
  // immediate. Two different values are used so that a match with an earlier value can't pass for
  // a write.
  GameManager& manager = StartManagers();
  (manager.*GetParam().set)(3);
  EXPECT_EQ((manager.*GetParam().get)(), 3);
  EXPECT_EQ(store().GetInt(GetParam().key), 3);
  (manager.*GetParam().set)(1);
  EXPECT_EQ(store().GetInt(GetParam().key), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IntSetting,
    ::testing::Values(
        IntSetterCase{"SelectedBall", &GameManager::SetSelectedBall, &GameManager::SelectedBall, "saveSelectBall"},
        IntSetterCase{"BallSpeed", &GameManager::SetBallSpeed, &GameManager::BallSpeed, "saveBallSpeed"},
        IntSetterCase{"TiltSensitivity", &GameManager::SetTiltSensitivity, &GameManager::TiltSensitivity,
                      "saveTiltSensitivity"},
        IntSetterCase{"GraphicsQuality", &GameManager::SetGraphicsQuality, &GameManager::GraphicsQuality,
                      "saveGraphicsQuality"},
        IntSetterCase{"Control", &GameManager::SetControl, &GameManager::Control, "saveControl"}),
    [](const auto& info) { return std::string(info.param.name); });

struct BoolSettingCase {
  const char* name;
  void (GameManager::*set)(bool);
  bool (GameManager::*get)() const;
  const char* key;
};

// Shared by both BoolSetting tests: one checks the setters, the other the loading.
const BoolSettingCase boolSettings[] = {
    {"Sound", &GameManager::SetSound, &GameManager::Sound, "saveSound"},
    {"Music", &GameManager::SetMusic, &GameManager::Music, "saveMusic"},
    {"ControlSelect", &GameManager::SetControlSelect, &GameManager::ControlSelect, "controlSelect"},
    {"AutoGraphics", &GameManager::SetAutoGraphics, &GameManager::AutoGraphics, "saveAutoGraphics"},
    {"PrivacyConsent", &GameManager::SetPrivacyConsent, &GameManager::PrivacyConsent, "privacyConsent"},
};

class BoolSetting : public GameManagerTest, public ::testing::WithParamInterface<BoolSettingCase> {};

TEST_P(BoolSetting, IsWrittenAsOneOrZero) {
  GameManager& manager = StartManagers();
  (manager.*GetParam().set)(true);
  EXPECT_TRUE((manager.*GetParam().get)());
  EXPECT_EQ(store().GetInt(GetParam().key), 1);
  (manager.*GetParam().set)(false);
  EXPECT_FALSE((manager.*GetParam().get)());
  EXPECT_EQ(store().GetInt(GetParam().key), 0);
}

TEST_P(BoolSetting, LoadsOnlyOneAsTrueAndWritesTheLoadedValueBack) {
  // 1 alone loads as true. 2 and -1 load as false and are then replaced by 0 in the store, so the
  // start brings an odd value back to the two allowed ones.
  for (const int stored : {1, 2, 0, -1}) {
    SCOPED_TRACE(stored);
    // Assigning a new engine directly would build it while the old one still existed. The reset
    // makes sure the old one is gone first.
    engine.reset();
    engine = std::make_unique<Engine>();
    // The pointer from the previous round refers into the destroyed engine, so it has to be set
    // again before the store is used.
    prefs = &engine->AddSystem<PrefSystem>();
    engine->AddSystem<InputSystem>(*engine);
    // Comes before the case's own value, so that first-run defaults don't replace what is under
    // test when the managers start.
    MarkFirstRunDone();
    store().SetInt(GetParam().key, stored);
    GameManager& manager = StartManagers();
    EXPECT_EQ((manager.*GetParam().get)(), stored == 1);
    EXPECT_EQ(store().GetInt(GetParam().key), stored == 1 ? 1 : 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, BoolSetting, ::testing::ValuesIn(boolSettings),
                         [](const auto& info) { return std::string(info.param.name); });

// 9 and 7 come back as they were stored: nothing is clamped or reset on loading, so code that uses
// these settings can't count on a range from here.
TEST_F(GameManagerTest, IntSettingsLoadAsStoredWithoutRangeChecks) {
  MarkFirstRunDone();
  store().SetInt("saveBallSpeed", 9);
  store().SetInt("saveSelectBall", 7);
  GameManager& manager = StartManagers();
  EXPECT_EQ(manager.BallSpeed(), 9);
  EXPECT_EQ(manager.SelectedBall(), 7);
}

// The two switches get opposite values, first from the store and then from the setters, so mixing
// up sound and music would be noticed.
TEST_F(GameManagerTest, SoundAndMusicSwitchesReachTheAudioManagerOnStartAndOnChange) {
  MarkFirstRunDone();
  store().SetInt("saveSound", 0);
  store().SetInt("saveMusic", 1);
  GameManager& manager = StartManagers();
  AudioManager* audio = AudioManager::Instance();
  ASSERT_NE(audio, nullptr);
  EXPECT_FALSE(audio->sound);
  EXPECT_TRUE(audio->music);
  manager.SetSound(true);
  manager.SetMusic(false);
  EXPECT_TRUE(audio->sound);
  EXPECT_FALSE(audio->music);
}

// A float has 24 significant bits, so whole numbers are exact up to 16777216. The next one,
// 16777217, would be stored as 16777216, which is why the list ends there.
TEST_F(GameManagerTest, CoinsAreStoredAsFloatsExactlyUpToTwoToTheTwentyFourth) {
  GameManager& manager = StartManagers();
  for (const int coins : {0, 4, 48, 1000003, 16777215, 16777216}) {
    manager.SetCoins(coins);
    EXPECT_EQ(*store().TypeOf("saveCoins"), PrefType::Float);
    EXPECT_EQ(store().GetFloat("saveCoins"), static_cast<float>(coins));
    // Rounding the stored float has to give back the same whole number, since the balance is an
    // int everywhere outside the store.
    EXPECT_EQ(static_cast<int>(std::lround(store().GetFloat("saveCoins"))), coins);
  }
}

// 40 is shown with no level loaded, 44 is stored during level 3 without being shown, and 48 is
// shown again. The receiver isn't called later for the skipped 44.
TEST_F(GameManagerTest, CoinsShowInTheStatusBarOnlyWhileNoLevelIsLoaded) {
  GameManager& manager = StartManagers();
  GameObject& statusBar = engine->CreateObject("StatusBar");
  std::vector<int> shown;
  manager.SetCoinTextReceiver(StatusBarComponent(statusBar), [&](int coins) { shown.push_back(coins); });
  manager.SetCoins(40);
  manager.currentLevel = 3;
  manager.SetCoins(44);
  EXPECT_EQ(store().GetFloat("saveCoins"), 44.0f);
  manager.currentLevel = 0;
  manager.SetCoins(48);
  EXPECT_EQ(shown, (std::vector<int>{40, 48}));
}

TEST_F(GameManagerTest, ACoinTextWhoseOwnerIsGoneIsNoLongerCalled) {
  GameManager& manager = StartManagers();
  GameObject& statusBar = engine->CreateObject("StatusBar");
  int calls = 0;
  manager.SetCoinTextReceiver(StatusBarComponent(statusBar), [&](int) { ++calls; });
  // Removes the owner at once instead of at the end of a frame, so the very next SetCoins already
  // meets a receiver without one. The balance still has to be stored.
  engine->DestroyImmediate(statusBar);
  manager.SetCoins(5);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(store().GetFloat("saveCoins"), 5.0f);
}

TEST_F(GameManagerTest, MultiTouchSwitchesInputAndNeverTouchesTheStore) {
  GameManager& manager = StartManagers();
  // Gives the start's own staged changes a frame to be written out. Otherwise they would still be
  // pending, and the checks below couldn't tell them from a write by the switch.
  RunFrames(1);
  const std::vector<std::string> keysBefore = store().Keys();
  manager.SetMultiTouch(true);
  EXPECT_TRUE(manager.MultiTouch());
  EXPECT_TRUE(Input::multiTouchEnabled());
  EXPECT_FALSE(store().HasStagedChanges());
  manager.SetMultiTouch(false);
  EXPECT_FALSE(Input::multiTouchEnabled());
  EXPECT_FALSE(store().HasStagedChanges());
  EXPECT_EQ(store().Keys(), keysBefore);
}

TEST_F(GameManagerTest, CreationKeepsTheDeviceAwakeAtSixtyFramesWithMultiTouchOff) {
  // Set to the opposite of what the manager should leave behind, so the result shows that creating
  // it turned multi-touch off.
  Input::SetMultiTouchEnabled(true);
  Screen::SetSize(1280, 720);
  GameManager& manager = StartManagers();
  EXPECT_EQ(platform->sleepTimeout, SleepTimeout::NeverSleep);
  EXPECT_EQ(platform->targetFrameRate, 60);
  EXPECT_FALSE(Input::multiTouchEnabled());
  EXPECT_FALSE(manager.MultiTouch());
  EXPECT_EQ(manager._screenWidth, 1280);
  EXPECT_EQ(manager._screenHeight, 720);
}

// Settings survive a restart of the application through the store's file;
// multi-touch comes back off whatever it was.
TEST_F(GameManagerTest, SettingsSurviveARestartAndMultiTouchComesBackOff) {
  const std::filesystem::path folder =
      std::filesystem::path(::testing::TempDir()) / "quorvel-game-manager-restart";
  // Clears what an interrupted earlier run may have left, since old settings in the folder would
  // be loaded as this player's.
  std::filesystem::remove_all(folder);
  // Stands for starting the application: the old engine goes, and a new one opens its store in the
  // same folder. The assert inside leaves the lambda, not the test.
  auto open = [&] {
    engine.reset();
    engine = std::make_unique<Engine>();
    prefs = &engine->AddSystem<PrefSystem>();
    std::string error;
    ASSERT_TRUE(prefs->OpenInFolder(folder, error)) << error;
    engine->AddSystem<InputSystem>(*engine);
  };
  open();
  GameManager& first = StartManagers();
  first.SetCoins(16777216);
  first.SetBallSpeed(4);
  first.SetMultiTouch(true);
  RunFrames(1);

  // From here on `first` refers to a destroyed manager. What the second one knows can come only
  // through the file.
  open();
  GameManager& second = StartManagers();
  EXPECT_EQ(second.BallSpeed(), 4);
  EXPECT_EQ(std::lround(store().GetFloat("saveCoins")), 16777216);
  EXPECT_FALSE(second.MultiTouch());
  EXPECT_FALSE(Input::multiTouchEnabled());
  // The engine and its store go before the folder is deleted, so nothing is left that still uses
  // the files.
  engine.reset();
  std::filesystem::remove_all(folder);
}

// The first scene builds the managers; a later scene that builds them again
// gets copies that remove themselves and leave the first ones untouched.
TEST_F(GameManagerTest, TheFirstInstancesSurviveSceneLoadsAndCopiesRemoveThemselves) {
  auto scenes = std::make_shared<SceneRegistry>();
  scenes->Add("Splash", [](Engine& e) { BuildPersistentManagers(e); });
  scenes->Add("Menu", [](Engine& e) { e.CreateObject("MenuScreen"); });
  scenes->Add("Level_1", [](Engine& e) { BuildPersistentManagers(e); });
  engine->SetSceneCatalog(scenes);
  ASSERT_TRUE(engine->LoadSceneNow("Splash"));
  RunFrames(1);
  GameManager* manager = GameManager::Instance();
  AudioManager* audio = AudioManager::Instance();
  ASSERT_TRUE(manager && audio);
  manager->SetBallSpeed(3);

  ASSERT_TRUE(engine->LoadSceneNow("Menu"));
  RunFrames(1);
  EXPECT_EQ(GameManager::Instance(), manager);
  EXPECT_EQ(AudioManager::Instance(), audio);
  // The object that writes the first-run defaults isn't persistent, so it goes with the first
  // scene, unlike the two managers.
  EXPECT_EQ(engine->Find("FirstStart"), nullptr);

  // The level number isn't among the stored values and starts at 0, so finding 1 after the next
  // load shows that this is still the first manager and not a copy that read the same settings.
  manager->currentLevel = 1;
  ASSERT_TRUE(engine->LoadSceneNow("Level_1"));
  // Gives the copies built by the level scene time to remove themselves before the instances are
  // counted.
  RunFrames(2);
  EXPECT_EQ(GameManager::Instance(), manager);
  EXPECT_EQ(AudioManager::Instance(), audio);
  EXPECT_EQ(engine->FindObjectsOfType<GameManager>().size(), 1u);
  EXPECT_EQ(engine->FindObjectsOfType<AudioManager>().size(), 1u);
  EXPECT_EQ(manager->currentLevel, 1);
  EXPECT_EQ(manager->BallSpeed(), 3);
  EXPECT_TRUE(manager->gameObject().IsPersistent());
  EXPECT_TRUE(audio->gameObject().IsPersistent());
}

}  // namespace
}  // namespace qv::testing
