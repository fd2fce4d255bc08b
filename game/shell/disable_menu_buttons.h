#pragma once
// Switches the main menu's five tab buttons off while a menu screen is open
// and on again when it closes. Sits on the object of each menu screen's
// component; the buttons are set by the menu scene.

#include "engine/scene/component.h"

namespace qv {

class Button;

class DisableMenuButtons : public Behaviour {
  QV_COMPONENT("DisableMenuButtons")

 public:
  void DisableButtons();
  void EnableButtons();

  void DeclareFields(FieldList& fields) override;

  Handle<Button> play;
  Handle<Button> balls;
  Handle<Button> settings;
  Handle<Button> statistic;
  Handle<Button> info;

 private:
  void SetInteractable(bool interactable);
};

}  // namespace qv
