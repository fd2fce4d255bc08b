#pragma once
// Drives the game's own scenes, built from the files under levels/, through
// the console's input commands the way a player drives the game: taps on
// the screen's controls, the back key and the device's tilt; and checks
// that a level's live run answers to its own scene.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "engine/console/console.h"
#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "support/engine_fixture.h"

namespace qv::testing {

// The game's file of level `level`.
std::filesystem::path LevelFile(int level);
// The stars a level file lays out, counted in the file itself.
int StarsInLevelFile(const std::filesystem::path& file);

// Works on an engine that already has the game's systems and scenes.
class LevelDriver {
 public:
  explicit LevelDriver(Engine& engine);

  // Whether the first object of that name is active in the hierarchy.
  bool Shown(const std::string& name) const;
  // Whether the console's tap reached its control; `refusal` says why not.
  bool Tap(const std::string& control);
  void PressBack();
  void Tilt(Vec3 reading);
  // The HUD's pause button, and the time the pause panel takes to slide in.
  void TapPause();
  // Runs frames until `done` holds; false if `limit` seconds passed first.
  bool RunUntil(const std::function<bool()>& done, double limit);
  void RunSeconds(double seconds);

  // Plays the intro as a player does: confirms the control choice when it
  // is offered (keeping the saved control), taps the start screen as soon
  // as it opens. Fails unless `scene` is the scene then running.
  void TapToStart(const std::string& scene);
  // Waits for the running load to bring `scene`, then taps to start it.
  void EnterLoadedLevel(const std::string& scene, double limit);

  // The live run of `scene`, numbered `level` and built from `file`,
  // answers to its own scene: the HUD counts the file's stars, the HUD's
  // pause button pauses it, the pause panel's settings button opens its
  // settings, the back key closes them and then resumes, and once the
  // countdown is over the back key pauses again.
  void ExpectLiveRunWiredToItsScene(const std::string& scene, int level, const std::filesystem::path& file);
  void ExpectLiveRunWiredToItsScene(int level) {
    ExpectLiveRunWiredToItsScene("Level_" + std::to_string(level), level, LevelFile(level));
  }

  std::string refusal;

 private:
  Engine& engine_;
  std::ostringstream consoleOut_;
  std::ostringstream consoleErr_;
  std::unique_ptr<Console> console_;
};

// A fresh engine with the game's systems and scenes, and nothing built yet.
class LevelTest : public EngineTest {
 protected:
  LevelTest();

  std::unique_ptr<LevelDriver> driver;
};

}  // namespace qv::testing
