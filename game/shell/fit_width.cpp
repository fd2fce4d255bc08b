/*
 * Recomputes one uniform scale from the room's current width at start and on each frame step, and
 * writes it only when the x scale differs.
 */
#include "game/shell/fit_width.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

namespace qv {

void FitWidth::DeclareFields(FieldList& fields) {
  fields.Add("room", room);
  fields.Add("keepFree", keepFree);
  fields.Add("width", width);
}

float FitWidth::ScaleFor(float width, float roomWidth, float keepFree) {
  if (width <= 0) return 1;
  // A room of 1000 with 200 kept free leaves 600, so a width of 800 gives 0.75; a negative
  // remainder gives 0.
  return std::clamp((roomWidth - 2 * keepFree) / width, 0.0f, 1.0f);
}

void FitWidth::Fit() {
  const RectTransform* shared = room.Get();
  if (!shared) return;
  const float scale = ScaleFor(width, shared->size().x, keepFree);
  if (transform().localScale().x != scale) transform().SetLocalScale({scale, scale, scale});
}

}  // namespace qv
