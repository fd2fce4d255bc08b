/*
 * Declares the sample count by name, as old scene files set it.
 */
#include "engine/render/antialiasing.h"

namespace qv {

void Antialiasing::DeclareFields(FieldList& fields) { fields.Add("samples", samples); }

}  // namespace qv
