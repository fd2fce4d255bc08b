#pragma once
// Switches another component of the level on after a fixed delay from level
// start. Level files name the target by its object (`script`) and its
// component type (`scriptType`), since one object may carry several.

#include <string>

#include "engine/scene/component.h"
#include "game/scenes/load_check.h"

namespace qv {

class ScriptEnableTimer : public Behaviour, public LoadCheck {
  QV_COMPONENT("ScriptEnableTimer")
 public:
  void DeclareFields(FieldList& fields) override;
  bool Validate(std::string& field, std::string& reason) const override;
  void Start() override;

  Handle<GameObject> scriptObject;  // the object carrying the target
  std::string scriptType;           // the target's component type, e.g. "FlyPlatform"
  Handle<Behaviour> script;         // the target; found from the two above on start when not set
  float timer = 1;                  // seconds after start

 private:
  void EnableScript();
  Behaviour* FindTarget() const;
};

}  // namespace qv
