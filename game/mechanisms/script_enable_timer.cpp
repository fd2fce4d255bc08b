/*
 * Finds a component by object and type name, and switches it on once a delay has run out. The load
 * check uses the same lookup as Start, so a target that passes it is found the same way later.
 */
#include "game/mechanisms/script_enable_timer.h"

#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"

namespace qv {

void ScriptEnableTimer::DeclareFields(FieldList& fields) {
  fields.Add("script", scriptObject);
  fields.Add("scriptType", scriptType);
  fields.Add("timer", timer);
}

Behaviour* ScriptEnableTimer::FindTarget() const {
  GameObject* object = scriptObject.Get();
  if (!object) return nullptr;
  // Only a Behaviour can be switched on, so the cast turns any other kind of component, or none,
  // into null.
  return dynamic_cast<Behaviour*>(ComponentRegistry::FindOn(*object, scriptType));
}

bool ScriptEnableTimer::Validate(std::string& field, std::string& reason) const {
  if (!scriptObject) {
    field = "script";
    reason = "is not set: name the object whose component is switched on";
    return false;
  }
  if (FindTarget()) return true;
  field = "scriptType";
  reason =
      "\"" + scriptType + "\" is not a component of \"" + scriptObject->name() + "\" that can be switched on";
  return false;
}

void ScriptEnableTimer::Start() {
  // A target already set wins over the lookup by name.
  if (!script) script = FindTarget();
  Invoke(&ScriptEnableTimer::EnableScript, timer);
}

void ScriptEnableTimer::EnableScript() {
  // The handle is resolved when the delay ends, not when it begins, and an empty one is skipped.
  if (Behaviour* target = script.Get()) target->SetEnabled(true);
}

}  // namespace qv
