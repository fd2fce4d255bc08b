/*
 * A press by the ball silences the trigger, swaps the lights, sets the linked platforms going,
 * sinks the button and raises the press count. The reset undoes the physical part of this, and the
 * count stays. The trigger volume's enabled state is what tells a button that can be pressed from
 * one already down.
 */
#include "game/mechanisms/white_button.h"

#include "engine/physics/sphere_collider.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"
#include "game/core/pref_keys.h"
#include "game/mechanisms/mechanism_kit.h"
#include "game/shell/audio_manager.h"

namespace qv {

void WhiteButton::DeclareFields(FieldList& fields) {
  fields.Add("platformComponent", platformComponent);
  fields.Add("multistagePlatformComponent", multistagePlatformComponent);
  fields.Add("redLight", redLight);
  fields.Add("greenLight", greenLight);
  fields.Add("pressed", pressed);
}

bool WhiteButton::Validate(std::string& field, std::string& reason) const {
  // A button without a platform still lights and counts, so only the
  // lights are required.
  reason = "must be set";
  if (!redLight)
    field = "redLight";
  else if (!greenLight)
    field = "greenLight";
  return field.empty();
}

void WhiteButton::OnCreate() { mechanism::DefineMaterials(); }

void WhiteButton::Start() {
  pressed = false;
  _collider = GetComponent<SphereCollider>();
  // Linked platforms wait here until the first press.
  SetPlatformsEnabled(false);
}

void WhiteButton::OnTriggerEnter(Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  SphereCollider* volume = _collider.Get();
  // The button is already down, so further touches do nothing until a reset switches the volume on
  // again.
  if (volume && !volume->enabled()) return;
  pressed = true;
  if (AudioManager* audio = AudioManager::Instance()) audio->RedButton();
  if (volume) volume->SetEnabled(false);
  ShowLights(false);
  // Enabling is what starts a multistage platform's travel, from its start towards stage 1.
  SetPlatformsEnabled(true);
  TweenLocalPosition(transform(), pressedPosition, buttonSeconds).SetEase(Ease::InOutSine);
  pref::buttons.Raise();
}

void WhiteButton::ResetWhiteButton() {
  // A press tween still running would pull the button down again after the next line has raised
  // it.
  KillTweens(transform());
  // Only the local z is restored, at once and without a tween.
  mechanism::SetLocalAxis(transform(), 2, buttonUp);
  if (SphereCollider* volume = _collider.Get()) volume->SetEnabled(true);
  ShowLights(true);
  // Disabling a multistage platform also stops its trip and puts it back at stage 0.
  SetPlatformsEnabled(false);
}

void WhiteButton::SetPlatformsEnabled(bool enabled) {
  // Either link may be empty, and a button with both set drives both platforms together.
  if (FlyPlatform* platform = platformComponent.Get()) platform->SetEnabled(enabled);
  if (MultistageFlyPlatform* platform = multistagePlatformComponent.Get()) platform->SetEnabled(enabled);
}

void WhiteButton::ShowLights(bool canPress) {
  // Exactly one light is meant to show: red while the button can be pressed, green once it is
  // down.
  mechanism::Show(redLight.Get(), canPress);
  mechanism::Show(greenLight.Get(), !canPress);
}

}  // namespace qv
