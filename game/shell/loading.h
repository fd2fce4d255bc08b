#pragma once
// Every change of scene and the fades that hide it: loading a level or the
// menu behind a black fade and the loading picture, restarting the level
// behind a white fade, and the entry fades of the scene that follows. The
// menu scene and every level scene carry one, with their own loading picture
// and fader; a second copy removes itself on creation. Its sequences end
// with its scene.

#include <string>

#include "engine/scene/component.h"
#include "engine/sequence/sequence.h"

namespace qv {

class Image;

class Loading : public Behaviour {
  QV_COMPONENT("Loading")

 public:
  static constexpr float fadeOutTime = 0.3f;
  static constexpr float revealTime = 0.3f;
  static constexpr float loadingScreenHold = 1.0f;
  static constexpr float listenerFadeTime = 2.0f;
  static constexpr float entryHold = 0.5f;
  static constexpr float entryFadeTime = 0.3f;
  static constexpr float restartFadeTime = 0.5f;
  static constexpr float restartEntryTime = 1.0f;
  static constexpr const char* menuScene = "Menu";
  static constexpr const char* levelScenePrefix = "Level_";

  // The live instance, or null.
  static Loading* Instance() { return instance.Get(); }

  // Opens "Level_<levelNum>" behind the black fade, 1.3 s from now.
  void LoadLevel(int levelNum);
  // Opens "Menu" the same way; the next level start is a fresh one.
  void LoadMenu();
  // Reloads this scene behind the white fade, 0.5 s from now.
  void Restart();
  // The entry fade of a freshly loaded scene, from the loading picture.
  void StartScene();
  // The white entry fade of a restarted level.
  void RestartScene();

  // Why the latest load could not open its scene (a broken level file), once;
  // empty when every load went through. The menu shows it in the message box.
  static std::string TakeLoadFailure();

  void DeclareFields(FieldList& fields) override;
  void OnCreate() override;
  void OnDestroy() override;

  std::string sceneName;
  Handle<GameObject> loadingScreen;
  Handle<Image> fader;
  Color faderWhite{1, 1, 1, 0};
  // A restart without the click cue (the fall's restart).
  bool disableClick = false;

 private:
  static Handle<Loading> instance;
  // Kept by the class: the scene that failed is not the one that reports it.
  static std::string loadFailure;

  Sequence LoadingScene();
  Sequence StartingScene();
  Sequence Restarting();
  Sequence RestartingScene();
  // Loads `scene`; a scene that cannot be built leaves this one running, and
  // then the player is taken back to the menu with the reason.
  Sequence LoadOrReturnToMenu(std::string scene);

  void ShowLoadingScreen(bool shown);
  // Sets the fader's colour and shows it, ready for a fade.
  void PrepareFader(const Color& color);
  void HideFader();
  void FadeFader(float alpha, float duration, bool unscaled);
  void FadeOutListener();
};

}  // namespace qv
