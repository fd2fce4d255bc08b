/*
 * Asks for privacy consent and starts the advertising service once it is given. Start either finds
 * a stored consent and starts the service at once, or schedules Show. From there IAccept flips the
 * tick and Ok stores the consent, starts the service and closes the window. Consent is kept by
 * GameManager; the scene objects are reached through handles that may be empty.
 */
#include "game/services/privacy_policy.h"

#include "engine/platform/platform.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/game_manager.h"
#include "game/services/ads_manager.h"
#include "game/services/service_settings.h"

namespace qv {

namespace {

void SetShown(const Handle<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void StoreConsent(bool consent) {
  if (GameManager* game = GameManager::Instance()) game->SetPrivacyConsent(consent);
}

void StartAds(bool consent) {
  if (ADSManager* ads = ADSManager::Instance()) ads->Initialize(consent);
}

}  // namespace

void PrivacyPolicy::DeclareFields(FieldList& fields) {
  fields.Add("privacyPolicy", privacyPolicy);
  fields.Add("window", window);
  fields.Add("acceptYes", acceptYes);
  fields.Add("acceptNot", acceptNot);
  fields.Add("accept", accept);
  fields.Add("activeButton", activeButton);
  fields.Add("inactiveButton", inactiveButton);
  fields.Add("linkText", linkText);
  fields.Add("linkLine", linkLine);
  fields.Add("linkIcon", linkIcon);
  fields.Add("colorDefault", colorDefault);
  fields.Add("colorTouch", colorTouch);
  fields.Add("withdrawConsent", withdrawConsent);
  fields.Add("info", info);
  fields.Add("_consent", _consent);
}

void PrivacyPolicy::Start() {
  // The dark cover is the Image on the window's root object, so it is looked up here and is not a
  // declared field.
  if (privacyPolicy) blackout = privacyPolicy->GetComponent<Image>();
  const GameManager* game = GameManager::Instance();
  // Without a GameManager the answer counts as no consent, and the window is shown.
  _consent = game && game->PrivacyConsent();
  if (_consent) {
    StartAds(true);
    return;
  }
  Invoke(&PrivacyPolicy::Show, showDelay);
}

void PrivacyPolicy::Show() {
  // Until OK, a player who leaves the game meets the window again.
  StoreConsent(false);
  if (blackout) blackout->SetColor({0, 0, 0, 0});
  if (window) window->transform().SetLocalScale({0, 0, 0});
  accept = false;
  // The start state is set while the root is still off: clear cover, window at scale 0, box
  // unticked. Activating first could show the window at its old size or with an old tick.
  AcceptInit();
  SetShown(privacyPolicy, true);
  if (window) TweenLocalScale(window->transform(), {1, 1, 1}, windowTweenTime).SetUnscaled();
  if (blackout) TweenAlpha(*blackout, blackoutAlpha, windowTweenTime).SetUnscaled();
}

void PrivacyPolicy::IAccept() {
  accept = !accept;
  AcceptInit();
}

// Brings the objects in line with accept: one of each pair is on and the other off. Call it after
// every change of accept, as nothing else updates them.
void PrivacyPolicy::AcceptInit() {
  SetShown(acceptYes, accept);
  SetShown(activeButton, accept);
  SetShown(acceptNot, !accept);
  SetShown(inactiveButton, !accept);
}

void PrivacyPolicy::Ok() {
  if (window) TweenLocalScale(window->transform(), {0, 0, 0}, windowTweenTime).SetUnscaled();
  if (blackout) TweenAlpha(*blackout, 0, windowTweenTime).SetUnscaled();
  StoreConsent(true);
  StartAds(true);
  // Done only if the withdraw view is open, because closing it switches info on, which must not
  // appear when the window came up by itself at the menu start.
  if (withdrawConsent && withdrawConsent->activeSelf()) CloseWithdrawConsent();
  // The root has to stay active while the closing tweens run, so hiding it is put off rather than
  // done here.
  Invoke(&PrivacyPolicy::DisablePrivacyPolicy, disableDelay);
}

void PrivacyPolicy::OpenPrivacyPolicy() { Platform::OpenUrl(services::privacyPolicyUrl); }

void PrivacyPolicy::TouchPrivacyPolicy(bool touch) {
  // Both colours start as opaque white, so a touch shows no change until the scene gives them
  // different values.
  const Color& color = touch ? colorTouch : colorDefault;
  if (linkText) linkText->SetColor(color);
  if (linkLine) linkLine->SetColor(color);
  if (linkIcon) linkIcon->SetColor(color);
}

// The withdraw view and info take turns: this call and CloseWithdrawConsent switch both together,
// in opposite directions.
void PrivacyPolicy::OpenWithdrawConsent() {
  SetShown(withdrawConsent, true);
  SetShown(info, false);
}

void PrivacyPolicy::CloseWithdrawConsent() {
  SetShown(withdrawConsent, false);
  SetShown(info, true);
}

void PrivacyPolicy::DisablePrivacyPolicy() { SetShown(privacyPolicy, false); }

}  // namespace qv
