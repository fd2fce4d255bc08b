/*
 * Turns declared fields into text. FormatField switches on the entry's kind, casts the untyped
 * pointer to the matching type and hands the value to a small formatter, which the lists use again
 * for their elements. The kind is the only record of what the pointer leads to, so the two must
 * agree. Values are read from the live component at the moment of the call, so it must still
 * exist.
 */
#include "engine/scene/fields.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/scene/game_object.h"

namespace qv {
namespace {

// T must be exactly the element type of the vector, since a cast from void cannot be checked. An
// empty list gives [].
template <class T, class Format>
std::string FormatList(const void* value, Format format) {
  const auto& list = *static_cast<const std::vector<T>*>(value);
  std::string out = "[";
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i) out += ", ";
    out += format(list[i]);
  }
  return out + "]";
}

// An object gives its own name, a component that of the object it sits on. A null pointer fails
// both casts and ends as none.
std::string ObjectName(const Object* object) {
  if (const auto* go = dynamic_cast<const GameObject*>(object)) return go->name();
  if (const auto* c = dynamic_cast<const Component*>(object)) return c->gameObject().name();
  return "none";
}

// Escapes quotes, backslashes and newlines, so a text with line breaks still prints on one line.
// Other control characters pass through as they are.
std::string Quote(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    out += c;
  }
  return out + "\"";
}

}  // namespace

// The result points into entries_, so a later Add can leave it dangling.
const FieldEntry* FieldList::Find(std::string_view name) const {
  for (const FieldEntry& e : entries_) {
    if (e.name == name) return &e;
  }
  return nullptr;
}

std::string FormatFloat(float value) {
  // The general format, as short as it can be while reading back exactly.
  if (value == 0) return "0";
  char buffer[32];
  // Nine significant digits bring back any finite float, so the last round is sure to match. 0.1f
  // matches at 6 and prints 0.1; 16777216 needs 8, since 6 digits read back as 16777200 and 7 as
  // 16777220. A NaN equals nothing, so it goes through all the rounds and keeps the last text.
  for (int precision = 6; precision <= 9; ++precision) {
    std::snprintf(buffer, sizeof buffer, "%.*g", precision, static_cast<double>(value));
    if (std::strtof(buffer, nullptr) == value) break;
  }
  return buffer;
}

std::string FormatVec2(const Vec2& v) { return "(" + FormatFloat(v.x) + ", " + FormatFloat(v.y) + ")"; }
std::string FormatVec3(const Vec3& v) {
  return "(" + FormatFloat(v.x) + ", " + FormatFloat(v.y) + ", " + FormatFloat(v.z) + ")";
}
std::string FormatColor(const Color& c) {
  return "(" + FormatFloat(c.r) + ", " + FormatFloat(c.g) + ", " + FormatFloat(c.b) + ", " + FormatFloat(c.a) + ")";
}

std::string FormatField(const FieldEntry& entry) {
  const void* v = entry.value;
  switch (entry.kind) {
    case FieldKind::Bool: return *static_cast<const bool*>(v) ? "true" : "false";
    case FieldKind::Int: return std::to_string(*static_cast<const int*>(v));
    case FieldKind::Float: return FormatFloat(*static_cast<const float*>(v));
    case FieldKind::String: return Quote(*static_cast<const std::string*>(v));
    case FieldKind::Vec2: return FormatVec2(*static_cast<const Vec2*>(v));
    case FieldKind::Vec3: return FormatVec3(*static_cast<const Vec3*>(v));
    case FieldKind::Color: return FormatColor(*static_cast<const Color*>(v));
    case FieldKind::ObjectRef: return ObjectName(static_cast<const Handle<GameObject>*>(v)->Get());
    // The handle's type differs with each component type, so the entry's own operations do the
    // cast.
    case FieldKind::ComponentRef: return ObjectName(entry.refs->get(v));
    case FieldKind::Enum: {
      // AddEnum asserts that the enum is int-sized, which allows this read. With three names, 1
      // prints the second name, while 3 and -1 are out of range and print as numbers.
      const int index = *static_cast<const int*>(v);
      const auto& names = *entry.enumNames;
      return index >= 0 && index < static_cast<int>(names.size()) ? std::string(names[static_cast<std::size_t>(index)])
                                                                  : std::to_string(index);
    }
    case FieldKind::IntList: return FormatList<int>(v, [](int i) { return std::to_string(i); });
    case FieldKind::FloatList: return FormatList<float>(v, FormatFloat);
    case FieldKind::Vec3List: return FormatList<Vec3>(v, FormatVec3);
    case FieldKind::ObjectRefList:
      return FormatList<Handle<GameObject>>(v, [](const Handle<GameObject>& h) { return ObjectName(h.Get()); });
    case FieldKind::ComponentRefList: {
      std::string out = "[";
      // FormatList would need the handle type at compile time; size and at reach the elements
      // without it.
      const std::size_t n = entry.refs->size(v);
      for (std::size_t i = 0; i < n; ++i) {
        if (i) out += ", ";
        out += ObjectName(entry.refs->at(v, i));
      }
      return out + "]";
    }
  }
  return "?";
}

// Says what to write for a kind, not its C++ type, so object and component references share a
// text.
std::string_view FieldKindName(FieldKind kind) {
  switch (kind) {
    case FieldKind::Bool: return "bool";
    case FieldKind::Int: return "int";
    case FieldKind::Float: return "float";
    case FieldKind::String: return "string";
    case FieldKind::Vec2: return "vector of 2 numbers";
    case FieldKind::Vec3: return "vector of 3 numbers";
    case FieldKind::Color: return "colour";
    case FieldKind::ObjectRef: return "object name";
    case FieldKind::ComponentRef: return "object name";
    case FieldKind::Enum: return "name";
    case FieldKind::IntList: return "list of ints";
    case FieldKind::FloatList: return "list of floats";
    case FieldKind::Vec3List: return "list of vectors";
    case FieldKind::ObjectRefList: return "list of object names";
    case FieldKind::ComponentRefList: return "list of object names";
  }
  return "?";
}

}  // namespace qv
