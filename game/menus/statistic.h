#pragma once
// The statistics screen of the menu scene: nine lifetime counters that the
// levels raise in the store, read once when the menu scene starts. It
// follows the menu's panel convention with `statistic` as its panel. Owned
// by the menu scene, on the object that carries its DisableMenuButtons.

#include <string>

#include "game/shell/panel_screen.h"

namespace qv {

class Text;

class Statistic : public PanelScreen {
  QV_COMPONENT("Statistic")

 public:
  // A float counter as the general numeric format shows it: whole values
  // below 10,000,000 as plain digits, at most 7 significant digits, and
  // exponent form ("1.234568E+07") beyond.
  static std::string FormatGeneral(float value);

  void DeclareFields(FieldList& fields) override;
  void Start() override;

  Handle<Text> starsCollectedText;
  Handle<Text> checkpointCollectedText;
  Handle<Text> checkpointActicatedText;
  Handle<Text> explosionsText;
  Handle<Text> fallsText;
  Handle<Text> jumpingText;
  Handle<Text> buttonsText;
  Handle<Text> throwsToBasketText;
  Handle<Text> crashesText;

  int starsCollected = 0;
  int checkpointCollected = 0;
  int checkpointActicated = 0;
  int explosions = 0;
  float falls = 0;
  float jumping = 0;
  float buttons = 0;
  float throwsToBasket = 0;
  float crashes = 0;

 protected:
  std::string_view PanelName() const override { return "statistic"; }
  BackState OwnBackState() const override { return BackState::statistic; }
  void ReportOpened() override;

 private:
  void ReadCounters();
  void ShowCounters();
};

}  // namespace qv
