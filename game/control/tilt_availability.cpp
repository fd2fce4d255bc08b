/*
 * Compares the input's tilt state with the one last shown and, on a difference, switches both
 * objects and tells the listener.
 */
#include "game/control/tilt_availability.h"

#include "engine/input/input.h"
#include "engine/scene/game_object.h"

namespace qv {

void TiltAvailability::DeclareFields(FieldList& fields) {
  fields.Add("tiltControl", tiltControl);
  fields.Add("unavailableNotice", unavailableNotice);
  fields.Add("shownAvailable", shownAvailable);
}

void TiltAvailability::FrameStep() {
  if (Input::tiltAvailable() != shownAvailable) Apply();
}

void TiltAvailability::Apply() {
  // Stored before the listener runs, so a listener that reads the field finds the new state.
  shownAvailable = Input::tiltAvailable();
  if (GameObject* control = tiltControl.Get()) control->SetActive(shownAvailable);
  if (GameObject* shown = unavailableNotice.Get()) shown->SetActive(!shownAvailable);
  if (onChange) onChange(shownAvailable);
}

}  // namespace qv
