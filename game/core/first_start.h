#pragma once
// Writes the first-run defaults into the preference store, on creation, so
// that GameManager finds every settings key when it starts. Lives on the
// persistent managers' object of the first scene.

#include "engine/scene/component.h"

namespace qv {

class FirstStart : public Behaviour {
  QV_COMPONENT("FirstStart")

 public:
  void OnCreate() override;

 private:
  // Each block tests only its own guard key, so a store that lost some keys
  // gets back only those defaults.
  static void WriteProgressDefaults();
  static void WriteSoundDefaults();
  static void WriteGraphicsDefaults();
  static void WriteControlDefault();
  static void WritePrivacyDefault();
};

}  // namespace qv
