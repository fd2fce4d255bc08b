/*
 * Sets the interactable flag of the main menu's buttons together; calls are not counted, so the
 * last one decides.
 */
#include "game/shell/disable_menu_buttons.h"

#include "engine/ui/button.h"

namespace qv {

void DisableMenuButtons::DeclareFields(FieldList& fields) {
  fields.Add("play", play);
  fields.Add("balls", balls);
  fields.Add("settings", settings);
  fields.Add("statistic", statistic);
  fields.Add("info", info);
}

void DisableMenuButtons::DisableButtons() { SetInteractable(false); }

void DisableMenuButtons::EnableButtons() { SetInteractable(true); }

void DisableMenuButtons::SetInteractable(bool interactable) {
  // Goes over pointers to the handles, so none is copied, and skips a button that is not set.
  for (const Handle<Button>* button : {&play, &balls, &settings, &statistic, &info}) {
    if (*button) (*button)->interactable = interactable;
  }
}

}  // namespace qv
