/*
 * Checks that values set through the static Prefs functions end up in the file of the engine's
 * PrefSystem at the end of a frame or when the engine stops. The fixture adds the system to the
 * engine first, the tests write through Prefs, and OnDisk() reads the file with an independent
 * store, so staged values stay invisible to it.
 */
#include "engine/platform/pref_system.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/log.h"
#include "support/engine_fixture.h"
#include "temp_folder.h"

namespace qv {
namespace {

// Writes a key in its own end of frame, as a system that saves late would.
class LateWriter : public EngineSystem {
 public:
  void EndFrame() override { Prefs::SetInt("lateFrames", Prefs::GetInt("lateFrames") + 1); }
};

class PrefSystemTest : public testing::EngineTest {
 protected:
  PrefSystemTest() {
    std::string error;
    // EXPECT is used because ASSERT returns from the function, which a constructor does not allow.
    // The folder's parents do not exist yet, so opening also has to create them.
    EXPECT_TRUE(engine->AddSystem<PrefSystem>().OpenInFolder(folder, error)) << error;
  }

  // What a fresh reader finds in the file right now.
  std::unique_ptr<PrefStore> OnDisk() {
    auto store = std::make_unique<PrefStore>();
    std::string error;
    EXPECT_TRUE(store->Open(folder / PrefSystem::fileName, error)) << error;
    return store;
  }

  testing::TempFolder temp;
  std::filesystem::path folder = temp / "data/quorvel";
};

TEST_F(PrefSystemTest, WritesThroughPrefsReachTheFileByTheEndOfTheFrame) {
  Prefs::SetInt("saveBallSpeed", 3);
  Prefs::SetFloat("saveCoins", 48.0f);
  Prefs::SetString("saveLang", "launched");
  EXPECT_EQ(Prefs::GetInt("saveBallSpeed"), 3);
  EXPECT_FALSE(OnDisk()->HasKey("saveBallSpeed"));

  RunFrames(1);
  std::unique_ptr<PrefStore> disk = OnDisk();
  EXPECT_EQ(disk->GetInt("saveBallSpeed"), 3);
  EXPECT_EQ(disk->GetFloat("saveCoins"), 48.0f);
  EXPECT_EQ(disk->GetString("saveLang"), "launched");
}

TEST_F(PrefSystemTest, WritesFromOtherSystemsEndOfFrameLandInTheSameFrame) {
  // This system is added after PrefSystem, yet its writes must be part of the same frame's save.
  // If PrefSystem saved before it ran, the file would hold 1 after two frames instead of 2.
  engine->AddSystem<LateWriter>();
  RunFrames(2);
  EXPECT_EQ(OnDisk()->GetInt("lateFrames"), 2);
}

TEST_F(PrefSystemTest, StoppingTheEngineSavesTheLastWrites) {
  Prefs::SetInt("controlSelect", 1);
  Prefs::DeleteKey("missing");
  // Destroys the engine with no frame run, so the save can come only from the shutdown.
  engine.reset();
  EXPECT_EQ(OnDisk()->GetInt("controlSelect"), 1);
}

TEST_F(PrefSystemTest, PrefsReadsWithTheStoresTypeRules) {
  Prefs::SetInt("falls", 2);
  EXPECT_TRUE(Prefs::HasKey("falls"));
  EXPECT_EQ(Prefs::GetFloat("falls"), 0.0f);
  EXPECT_EQ(Prefs::GetString("falls", "none"), "none");
  EXPECT_EQ(Prefs::GetInt("absent", 9), 9);
  Prefs::DeleteKey("falls");
  EXPECT_FALSE(Prefs::HasKey("falls"));
  Prefs::SetInt("a", 1);
  Prefs::DeleteAll();
  EXPECT_FALSE(Prefs::HasKey("a"));
}

TEST_F(PrefSystemTest, AnUncreatableFolderLeavesAWorkingInMemoryStore) {
  testing::WriteBytes(temp / "blocked", "x");
  // This system stands outside the engine, so the test calls its store and EndFrame() directly;
  // Prefs would reach the fixture's system.
  PrefSystem system;
  std::string error;
  EXPECT_FALSE(system.OpenInFolder(temp / "blocked/quorvel", error));
  EXPECT_NE(error.find((temp / "blocked/quorvel").string()), std::string::npos) << error;
  EXPECT_FALSE(system.store().persistent());
  system.store().SetInt("saveMusic", 1);
  system.EndFrame();
  EXPECT_EQ(system.store().GetInt("saveMusic"), 1);
}

}  // namespace
}  // namespace qv
