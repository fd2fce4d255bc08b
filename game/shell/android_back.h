#pragma once
// The back key, handled in one place: each frame a released back key is
// dispatched on the back state that the screens write here. Also owns the
// menu's exit box. The menu scene and every level scene carry one; the one
// created last is Instance().

#include <string>

#include "engine/scene/component.h"
#include "game/shell/back_state.h"

namespace qv {

class DialogBox;
class Image;
class PanelScreen;
class RectTransform;
class Gameplay;

class AndroidBack : public Behaviour {
  QV_COMPONENT("AndroidBack")

 public:
  static constexpr float exitTimerDelay = 0.3f;
  static constexpr float windowTweenTime = 0.25f;
  static constexpr float blackoutAlpha = 0.7f;

  // The live instance, or null.
  static AndroidBack* Instance() { return instance.Get(); }
  // Writes the state of the live instance; nothing happens without one.
  static void SetState(BackState state);
  // The live instance's state, or none without one.
  static BackState CurrentState();

  // Closes the exit box; the box's cancel button.
  void CloseExit();
  // The box's confirm button: asks the platform to quit, then logs "Exit App".
  void ExitGame();
  void OpenExit();
  // Target of the delayed call "CloseExitTimer".
  void CloseExitTimer();

  void DeclareFields(FieldList& fields) override;
  void OnCreate() override;
  void Start() override;
  void FrameStep() override;
  void OnDestroy() override;

  BackState state = BackState::none;
  // The state saved while the message box is open.
  BackState stateSave = BackState::none;
  Handle<PanelScreen> ballsScript;
  Handle<PanelScreen> settingsScript;
  Handle<PanelScreen> levelsScript;
  Handle<PanelScreen> statisticScript;
  Handle<PanelScreen> infoScript;
  Handle<DialogBox> dialogBoxScript;
  Handle<Gameplay> gameplayScript;
  Handle<GameObject> exitBox;
  Handle<RectTransform> window;
  Vec3 windowScale{0.5f, 0.5f, 0.5f};
  Handle<Image> blackout;
  std::string levelName;

 private:
  static Handle<AndroidBack> instance;

  void Dispatch();
  static void CloseScreen(const Handle<PanelScreen>& screen);
  // The level's run controller, reached only in level scenes.
  void ResumeGameplay();
  void PauseGameplay();
};

}  // namespace qv
