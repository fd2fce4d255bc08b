#pragma once
// Reports the press and the release of the interface element it sits on,
// so that a link can light up while a finger holds it. The element's own
// button still takes the click. Owned by the element's object.

#include <functional>

#include "engine/scene/component.h"
#include "engine/ui/pointer_handlers.h"

namespace qv {

class LinkTouch : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
  QV_COMPONENT("LinkTouch")

 public:
  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;

  // True on the press, false on the release.
  std::function<void(bool touch)> onTouch;
};

}  // namespace qv
