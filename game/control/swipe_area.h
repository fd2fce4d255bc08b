#pragma once
// The part of the level's interface where a finger turns and tilts the
// camera: it only tells the camera control which finger went down and when
// it came up; the camera measures the swipe itself. Owned by the HUD canvas.

#include "engine/scene/component.h"
#include "engine/ui/pointer_handlers.h"

namespace qv {

class CameraControl;

class SwipeArea : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
  QV_COMPONENT("SwipeArea")
 public:
  void DeclareFields(FieldList& fields) override;

  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;

  Handle<CameraControl> cameraScript;
  // Pointer id of the last finger that went down here.
  int touchId = 0;
};

}  // namespace qv
