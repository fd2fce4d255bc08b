#pragma once
// Brings the main menu on screen each time the "Menu" scene is entered:
// the intro with its fading cover after the splash, or the shorter return
// sequence after a level, both ending with the menu at rest and the back
// key offering to leave the game. Owned by the menu scene; created anew
// with every entry, it runs exactly one of the two.

#include "engine/scene/component.h"
#include "engine/sequence/sequence.h"

namespace qv {

class Image;
class RectTransform;
class Text;

class StartMenu : public Behaviour {
  QV_COMPONENT("StartMenu")

 public:
  // Where the animated elements wait before a sequence and rest after it.
  static inline const Vec3 logoHiddenScale{0, 0, 0};
  static inline const Vec3 logoRestScale{1.1f, 1.1f, 1.1f};
  static inline const Vec3 playHiddenScale{0, 0, 0};
  static inline const Vec3 playRestScale{1, 1, 1};
  static inline const Vec3 tabBarHidden{0, -680, 0};
  static inline const Vec3 tabBarRest{0, -398, 0};
  static inline const Vec2 sideBarHidden{350, -55};
  static inline const Vec2 sideBarRest{-56, -55};
  static inline const Vec3 cameraRest{7, 0, 0};

  // MenuIntro, in scaled seconds from its start.
  static constexpr float introCameraTime = 4;
  static constexpr float introFaderDelay = 0.4f;
  static constexpr float introFaderTime = 1;
  static constexpr float introPlayDelay = 0.75f;
  static constexpr float introSideBarTime = 0.85f;
  static constexpr float introLogoDelay = 0.27f;
  static constexpr float introTabBarTime = 0.6f;
  // BackToMenu.
  static constexpr float returnCameraTime = 2;
  static constexpr float returnPlayDelay = 0.5f;
  static constexpr float returnSideBarTime = 1;
  static constexpr float returnLogoDelay = 0.25f;
  static constexpr float returnTabBarTime = 1;
  // Shared by both.
  static constexpr float listenerFadeTime = 2;
  static constexpr float playGrowTime = 2;
  static constexpr float logoGrowTime = 0.5f;

  void DeclareFields(FieldList& fields) override;
  void Start() override;

  Handle<Transform> mainCamera;
  Handle<RectTransform> quorvel;
  Handle<RectTransform> playButton;
  Handle<RectTransform> tabBar;
  Handle<RectTransform> sideBar;
  Handle<Image> fader;
  // The coin count of the status bar, refreshed on every entry.
  Handle<Text> coinsText;

 private:
  Sequence MenuIntro();
  Sequence BackToMenu();

  void ShowCoins();
  void HideMenu();
  void ShowFader(bool shown);
  void GrowPlayButton();
  void SlideSideBarIn(float duration);
  // The logo and the tab bar come last, and the back key is handed over.
  void FinishLayout(float tabBarTime);
};

}  // namespace qv
