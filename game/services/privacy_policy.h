#pragma once
// The privacy window of the menu scene: shown 1 s after the menu starts
// while no consent is stored, and again from the about screen's withdraw
// view. The player must tick the accept box before OK is usable; OK stores
// the consent and starts the advertising service with it. A link opens the
// privacy-policy page. Owned by the menu scene.

#include "engine/scene/component.h"

namespace qv {

class Image;
class Text;

class PrivacyPolicy : public Behaviour {
  QV_COMPONENT("PrivacyPolicy")

 public:
  static constexpr float showDelay = 1;
  static constexpr float windowTweenTime = 0.25f;
  static constexpr float blackoutAlpha = 0.9f;
  // A little longer than the closing tweens, so they end before the hide.
  static constexpr float disableDelay = 0.26f;

  void Show();
  // The accept box: ticks or unticks it.
  void IAccept();
  void AcceptInit();
  void Ok();
  void OpenPrivacyPolicy();
  void TouchPrivacyPolicy(bool touch);
  void OpenWithdrawConsent();
  void CloseWithdrawConsent();
  void DisablePrivacyPolicy();

  void DeclareFields(FieldList& fields) override;
  void Start() override;

  Handle<GameObject> privacyPolicy;
  Handle<GameObject> window;
  Handle<GameObject> acceptYes;
  Handle<GameObject> acceptNot;
  bool accept = false;
  Handle<GameObject> activeButton;
  Handle<GameObject> inactiveButton;
  Handle<Text> linkText;
  Handle<Image> linkLine;
  Handle<Image> linkIcon;
  Color colorDefault{1, 1, 1, 1};
  Color colorTouch{1, 1, 1, 1};
  Handle<GameObject> withdrawConsent;
  Handle<GameObject> info;
  Handle<Image> blackout;
  bool _consent = false;
};

}  // namespace qv
