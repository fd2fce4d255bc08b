#pragma once
// The persistent managers plus small scenes that carry the shell's objects
// as the real menu and level scenes do: "Menu" with the exit box and the
// message box, "Level_3" and "Level_7" with Loading and AndroidBack only.

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "audio_fixture.h"
#include "engine/input/input_system.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/image.h"
#include "game/scenes/shell_objects.h"
#include "game/shell/android_back.h"
#include "game/shell/dialog_box.h"
#include "game/shell/loading.h"

namespace qv::testing {

class ShellTest : public AudioManagerTest {
 protected:
  ShellTest() {
    scenes = std::make_shared<SceneRegistry>();
    scenes->Add("Menu", [](Engine& e) { BuildShellObjects(e, {true}); });
    for (const char* level : {"Level_3", "Level_7"}) scenes->Add(level, [](Engine& e) { BuildShellObjects(e); });
    engine->SetSceneCatalog(scenes);
  }

  void Open(const char* scene) {
    ASSERT_TRUE(engine->LoadSceneNow(scene)) << engine->lastSceneError();
    RunFrames(1);
    Cues();
  }

  // Whole frames of 1/60 s covering `seconds`.
  static int Frames(double seconds) { return static_cast<int>(std::lround(seconds * 60)); }
  void RunFor(double seconds) { RunFrames(Frames(seconds)); }

  void PressBack() {
    engine->GetSystem<InputSystem>()->scripted().Back();
    RunFrames(1);
  }

  bool HeardCue(const std::vector<std::string>& cues, const std::string& cue) const {
    return std::find(cues.begin(), cues.end(), "cue " + cue) != cues.end();
  }

  Loading& loading() { return *Loading::Instance(); }
  Image& fader() { return *loading().fader; }
  bool LoadingScreenShown() { return loading().loadingScreen->activeSelf(); }
  AndroidBack& back() { return *AndroidBack::Instance(); }
  float ListenerVolume() const { return audio->listenerVolume(); }

  std::shared_ptr<SceneRegistry> scenes;
};

}  // namespace qv::testing
