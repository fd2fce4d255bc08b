#include "engine/ui/selectable.h"

namespace qv {

void Selectable::DeclareFields(FieldList& fields) { fields.Add("interactable", interactable); }

}  // namespace qv
