/*
 * Passes a finger's press, with its pointer id, and its release on to the camera control.
 */
#include "game/control/swipe_area.h"

#include "engine/scene/game_object.h"
#include "game/control/camera_control.h"

namespace qv {

void SwipeArea::DeclareFields(FieldList& fields) {
  fields.Add("cameraScript", cameraScript);
  fields.Add("touchId", touchId);
}

void SwipeArea::OnPointerDown(const PointerEventData& data) {
  touchId = data.pointerId;
  if (CameraControl* camera = cameraScript.Get()) camera->SwipeTouchDown(touchId);
}

// `touchId` keeps its value here, so it does not tell whether a finger is down.
void SwipeArea::OnPointerUp(const PointerEventData&) {
  if (CameraControl* camera = cameraScript.Get()) camera->SwipeTouchUp();
}

}  // namespace qv
