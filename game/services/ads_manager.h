#pragma once
// Starts the advertising service and hands it the player's data-protection
// consent as "gdpr" metadata. The game never waits for the service nor reads
// a result. One per menu scene; a second one destroys its own object on
// creation while the first lives. Reached through Instance().

#include <string>

#include "engine/scene/component.h"

namespace qv {

class ADSManager : public Behaviour {
  QV_COMPONENT("ADSManager")

 public:
  static constexpr const char* consentCategory = "gdpr";
  static constexpr const char* consentKey = "consent";

  // The live instance, or null.
  static ADSManager* Instance() { return instance.Get(); }

  // Initialises the service where it is supported, then passes the consent
  // ("true" or "false") in every case.
  void Initialize(bool _consent);

  void DeclareFields(FieldList& fields) override;
  void OnCreate() override;
  void OnDestroy() override;

  std::string gameId;

 private:
  static Handle<ADSManager> instance;
};

}  // namespace qv
