#pragma once
// The about screen of the menu scene: the version line, the privacy-policy
// and rating links, the withdraw view of the privacy consent and the authors
// control. It follows the menu's panel convention with `info` as its panel,
// resting 16 units lower than the other screens when open. Owned by the
// menu scene, on the object that carries its DisableMenuButtons.

#include <string>

#include "game/shell/panel_screen.h"

namespace qv {

class Text;

class Info : public PanelScreen {
  QV_COMPONENT("Info")

 public:
  static constexpr const char* versionPrefix = "ver. ";
  static constexpr float openOffset = -16;

  // The version line: the prefix and the build's version string, as is.
  static std::string VersionLine();

  void OpenPrivacyPolicy();
  void RateApp();

  void DeclareFields(FieldList& fields) override;
  void Start() override;

  Handle<Text> version;

 protected:
  std::string_view PanelName() const override { return "info"; }
  BackState OwnBackState() const override { return BackState::info; }
  void ReportOpened() override;
  Vec3 OpenPosition() const override { return {0, openOffset, 0}; }
};

}  // namespace qv
