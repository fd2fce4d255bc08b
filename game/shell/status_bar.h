#pragma once
// The coin counter of the menu scene: on start it loads the balance from the
// store into GameManager, and from then on GameManager shows every change
// of the balance here while the menu is loaded. One per menu scene; a second
// one destroys itself on creation. Reached through Instance().

#include "engine/scene/component.h"

namespace qv {

class Text;

class StatusBar : public Behaviour {
  QV_COMPONENT("StatusBar")

 public:
  // The live instance, or null.
  static StatusBar* Instance() { return instance.Get(); }

  // Shows `value` in decimal.
  void SetCoins(int value);

  void DeclareFields(FieldList& fields) override;
  void OnCreate() override;
  void Start() override;
  void OnDestroy() override;

  Handle<Text> countCoins;
  // The main menu page carries a copy of the counter, kept in step.
  Handle<Text> menuCountCoins;

 private:
  static Handle<StatusBar> instance;
};

}  // namespace qv
