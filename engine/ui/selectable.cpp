/*
 * Declares the flags shared by controls, which derived classes extend with their own.
 */
#include "engine/ui/selectable.h"

namespace qv {

void Selectable::DeclareFields(FieldList& fields) {
  fields.Add("interactable", interactable);
  fields.Add("navigable", navigable);
  fields.Add("mainAction", mainAction);
}

}  // namespace qv
