/*
 * Registers the component's four public members as fields under their own names.
 */
#include "engine/render/text_mesh.h"

namespace qv {

void TextMesh::DeclareFields(FieldList& fields) {
  fields.Add("text", text);
  fields.Add("characterSize", characterSize);
  fields.Add("color", color);
  fields.Add("faceCamera", faceCamera);
}

}  // namespace qv
