/*
 * Lists a graphic's fields and works out from the transform chain whether it is shown. Nothing is
 * cached, so a change to a parent or canvas counts at the next call.
 */
#include "engine/ui/graphic.h"

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"

namespace qv {

void Graphic::DeclareFields(FieldList& fields) {
  fields.Add("color", color_);
  fields.Add("raycastTarget", raycastTarget);
}

RectTransform& Graphic::rectTransform() const {
  auto* rect = dynamic_cast<RectTransform*>(&transform());
  QV_ASSERT(rect, "an interface graphic lives on an object with a RectTransform");
  return *rect;
}

Canvas* Graphic::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

bool Graphic::IsShown() const {
  if (!IsActiveAndEnabled()) return false;
  bool onCanvas = false;
  for (const Transform* t = &transform(); t; t = t->parent()) {
    if (const Canvas* c = t->gameObject().GetComponent<Canvas>()) {
      // One disabled canvas hides everything below it, so the walk goes on to the root.
      if (!c->enabled()) return false;
      onCanvas = true;
    }
  }
  return onCanvas;
}

}  // namespace qv
