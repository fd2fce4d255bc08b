/*
 * Checks JSON values and writes them into component fields, throwing a LevelError with file and
 * path at the first bad one. It works in two passes. ReadField stores plain values at once, but
 * only notes the names of objects and components, as the target may not have been created yet.
 * ResolveReferences then turns the noted names into handles, so it must run after all the objects
 * exist.
 */
#include "game/scenes/json_fields.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/scene/game_object.h"
#include "game/scenes/level_error.h"

namespace qv {
namespace {

// Being noreturn, it can end a branch without a return, as the enum case of ReadField does.
[[noreturn]] void Fail(const JsonSource& source, const std::string& reason) {
  throw LevelError(source.file, source.path, reason);
}

// A list is described with its length, so a short vector reads "expected a list of 3 numbers, got
// a list of 2".
std::string Describe(const nlohmann::json& value) {
  if (value.is_null()) return "null";
  if (value.is_boolean()) return "a true/false value";
  if (value.is_number()) return "a number";
  if (value.is_string()) return "a string";
  if (value.is_array()) return "a list of " + std::to_string(value.size());
  return "an object";
}

// Returns only when the check holds, so the code after it may convert the value without testing
// its type again.
void Expect(bool ok, const nlohmann::json& value, const JsonSource& source, const std::string& wanted) {
  if (!ok) Fail(source, "expected " + wanted + ", got " + Describe(value));
}

// Returns -1 for a character that is no hex digit, which no real digit can give.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

const nlohmann::json& Array(const nlohmann::json& value, const JsonSource& source) {
  Expect(value.is_array(), value, source, "a list");
  return value;
}

// T must be the element type of the vector behind the untyped pointer, as the cast cannot check
// it. The old contents are dropped, so a list in the file replaces the defaults. If an item fails,
// the items before it stay in the field.
template <class T, class Read>
void ReadList(void* field, const nlohmann::json& value, const JsonSource& source, Read read) {
  auto& list = *static_cast<std::vector<T>*>(field);
  list.clear();
  const auto& items = Array(value, source);
  for (std::size_t i = 0; i < items.size(); ++i) list.push_back(read(items[i], source.At(i)));
}

// The owner is kept as an id, not a pointer, so that ResolveReferences can tell whether it still
// exists. Names and sources start empty and are filled in pairs.
PendingReference Reference(const FieldEntry& entry, ObjectId owner) { return {entry, {}, {}, owner}; }

}  // namespace

float ReadFloat(const nlohmann::json& value, const JsonSource& source) {
  Expect(value.is_number(), value, source, "a number");
  // Read as a double first, so the range can be tested before narrowing: 1e39 is a finite double
  // but does not fit a float.
  const double d = value.get<double>();
  if (!std::isfinite(d)) Fail(source, "the number is not finite");
  // Past the largest float it would become infinite, and then NaN in the
  // first sum or product it takes part in.
  if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
    Fail(source, "the number " + value.dump() + " is out of range (a float reaches 3.4e38 either way)");
  }
  return static_cast<float>(d);
}

// The test is on how the number is written: 3 passes, 3.0 does not.
int ReadInt(const nlohmann::json& value, const JsonSource& source) {
  Expect(value.is_number_integer(), value, source, "a whole number");
  // The library keeps non-negative numbers as unsigned. Reading 18446744073709551615 as signed
  // would give -1, which would pass the range test, so each kind is compared in its own type.
  const bool fits = value.is_number_unsigned() ? value.get<std::uint64_t>() <= INT32_MAX
                                               : value.get<std::int64_t>() >= INT32_MIN && value.get<std::int64_t>() <= INT32_MAX;
  if (!fits) Fail(source, "the number " + value.dump() + " is out of range (whole numbers run from -2147483648 to 2147483647)");
  return static_cast<int>(value.get<std::int64_t>());
}

bool ReadBool(const nlohmann::json& value, const JsonSource& source) {
  Expect(value.is_boolean(), value, source, "true or false");
  return value.get<bool>();
}

std::string ReadString(const nlohmann::json& value, const JsonSource& source) {
  Expect(value.is_string(), value, source, "a string");
  return value.get<std::string>();
}

Vec3 ReadVec3(const nlohmann::json& value, const JsonSource& source) {
  // The length is checked before indexing, because reading past the end of a const JSON array is
  // undefined.
  Expect(value.is_array() && value.size() == 3, value, source, "a list of 3 numbers");
  return {ReadFloat(value[0], source.At(0)), ReadFloat(value[1], source.At(1)), ReadFloat(value[2], source.At(2))};
}

static Vec2 ReadVec2(const nlohmann::json& value, const JsonSource& source) {
  Expect(value.is_array() && value.size() == 2, value, source, "a list of 2 numbers");
  return {ReadFloat(value[0], source.At(0)), ReadFloat(value[1], source.At(1))};
}

// Takes either hex text, whose bytes are scaled to 0 to 1, or a list whose numbers are used as
// they are, without clamping. Alpha is optional in both: text without it is opaque, and a list
// without it keeps the default of Color.
Color ReadColor(const nlohmann::json& value, const JsonSource& source) {
  if (value.is_string()) {
    const std::string text = value.get<std::string>();
    const bool shape = (text.size() == 7 || text.size() == 9) && text[0] == '#';
    unsigned channels[4] = {0, 0, 0, 255};
    // The shape test in the condition keeps text of another length out of the loop, so text[i + 1]
    // always exists; such text fails just below.
    for (std::size_t i = 1; shape && i < text.size(); i += 2) {
      const int hi = HexDigit(text[i]);
      const int lo = HexDigit(text[i + 1]);
      if (hi < 0 || lo < 0) Fail(source, "\"" + text + "\" is not a colour like \"#ff8800\"");
      // For "#ff8800", i = 1, 3 and 5 fill channels 0, 1 and 2 with 255, 136 and 0, which gives a
      // green of about 0.53.
      channels[(i - 1) / 2] = static_cast<unsigned>(hi * 16 + lo);
    }
    if (!shape) Fail(source, "\"" + text + "\" is not a colour like \"#ff8800\"");
    return {channels[0] / 255.0f, channels[1] / 255.0f, channels[2] / 255.0f, channels[3] / 255.0f};
  }
  Expect(value.is_array() && (value.size() == 3 || value.size() == 4), value, source,
         "a colour: \"#rrggbb\" or a list of 3 or 4 numbers");
  Color c{ReadFloat(value[0], source.At(0)), ReadFloat(value[1], source.At(1)), ReadFloat(value[2], source.At(2))};
  if (value.size() == 4) c.a = ReadFloat(value[3], source.At(3));
  return c;
}

// entry.kind must match the real type behind entry.value, since the casts below are unchecked.
// Owner and references are used only by the reference kinds.
void ReadField(const FieldEntry& entry, const nlohmann::json& value, const JsonSource& source, ObjectId owner,
               std::vector<PendingReference>& references) {
  void* v = entry.value;
  switch (entry.kind) {
    case FieldKind::Bool: *static_cast<bool*>(v) = ReadBool(value, source); return;
    case FieldKind::Int: *static_cast<int*>(v) = ReadInt(value, source); return;
    case FieldKind::Float: *static_cast<float*>(v) = ReadFloat(value, source); return;
    case FieldKind::String: *static_cast<std::string*>(v) = ReadString(value, source); return;
    case FieldKind::Vec2: *static_cast<Vec2*>(v) = ReadVec2(value, source); return;
    case FieldKind::Vec3: *static_cast<Vec3*>(v) = ReadVec3(value, source); return;
    case FieldKind::Color: *static_cast<Color*>(v) = ReadColor(value, source); return;
    // The file holds the enumerator's name and the field gets its index, so enumNames must follow
    // the enum's values, counted from 0. An unknown name fails with the full list of valid ones.
    case FieldKind::Enum: {
      const std::string name = ReadString(value, source);
      const auto& names = *entry.enumNames;
      for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) {
          *static_cast<int*>(v) = static_cast<int>(i);
          return;
        }
      }
      std::string known;
      for (auto n : names) known += (known.empty() ? "" : ", ") + std::string(n);
      Fail(source, "unknown value \"" + name + "\" (one of: " + known + ")");
    }
    case FieldKind::IntList: ReadList<int>(v, value, source, ReadInt); return;
    case FieldKind::FloatList: ReadList<float>(v, value, source, ReadFloat); return;
    case FieldKind::Vec3List: ReadList<Vec3>(v, value, source, ReadVec3); return;
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef: {
      PendingReference r = Reference(entry, owner);
      r.names.push_back(ReadString(value, source));
      r.sources.push_back(source);
      references.push_back(std::move(r));
      return;
    }
    case FieldKind::ObjectRefList:
    case FieldKind::ComponentRefList: {
      // The reference is noted only once each name has been read. An empty list is noted as well,
      // so that ResolveReferences still clears the field.
      PendingReference r = Reference(entry, owner);
      const auto& items = Array(value, source);
      for (std::size_t i = 0; i < items.size(); ++i) {
        r.names.push_back(ReadString(items[i], source.At(i)));
        r.sources.push_back(source.At(i));
      }
      references.push_back(std::move(r));
      return;
    }
  }
}

void ResolveReferences(const std::vector<PendingReference>& references, const ObjectNames& names) {
  for (const PendingReference& r : references) {
    const auto* owner = dynamic_cast<const Component*>(ObjectRegistry::Resolve(r.owner));
    // If the owner is gone, the field that entry.value points to went with it, so nothing may be
    // written.
    if (!owner) continue;
    const bool list = r.entry.kind == FieldKind::ObjectRefList || r.entry.kind == FieldKind::ComponentRefList;
    // Lists are emptied before the first name is looked up, so the names from the file replace the
    // defaults instead of joining them.
    if (r.entry.kind == FieldKind::ObjectRefList) static_cast<std::vector<Handle<GameObject>>*>(r.entry.value)->clear();
    if (r.entry.kind == FieldKind::ComponentRefList) r.entry.refs->clear(r.entry.value);
    for (std::size_t i = 0; i < r.names.size(); ++i) {
      std::string error;
      GameObject* target = names.Resolve(r.names[i], error, &owner->gameObject());
      // Names and sources share their index, so the error points at the very list item that
      // failed.
      if (!target) Fail(r.sources[i], error);
      switch (r.entry.kind) {
        case FieldKind::ObjectRef: *static_cast<Handle<GameObject>*>(r.entry.value) = target; break;
        case FieldKind::ObjectRefList:
          static_cast<std::vector<Handle<GameObject>>*>(r.entry.value)->push_back(target);
          break;
        // Only the two component kinds get here, as ReadField notes no others. The field's
        // component type is not known at this point, so finding and storing go through the
        // functions in entry.refs.
        default: {
          Component* component = r.entry.refs->find(*target);
          if (!component) Fail(r.sources[i], "object \"" + r.names[i] + "\" has no component of the kind this field wants");
          if (list) {
            r.entry.refs->append(r.entry.value, component);
          } else {
            r.entry.refs->set(r.entry.value, component);
          }
        }
      }
    }
  }
}

}  // namespace qv
