#pragma once
// What the player does, reported to the analytics client as named events
// without parameters; where a number matters it ends the name
// ("StartLevel_12"). Callers only name the operation. The first instance
// stays the instance while it lives; later ones do not take over.

#include <string_view>

#include "engine/scene/component.h"

namespace qv {

class AnalyticsEvents : public Behaviour {
  QV_COMPONENT("AnalyticsEvents")

 public:
  // The live instance, or null.
  static AnalyticsEvents* Instance() { return instance.Get(); }

  void Play();
  void SelectedLevel(int numLevel);
  void StartLevel(int numLevel);
  void RestartLevel();
  void Falls();
  void ActivateCheckpoint();
  void TiltCalibration();
  void SelectTilt();
  void SelectJoystick();
  void ChangeControl();
  void Share();
  void StatisticFinish();
  void RateMeFinish();
  void Balls();
  void PurchaseBall(int numBall);
  void Settings();
  void StatisticMenu();
  void Info();
  void RateApp();
  void WebSite();
  void Authors();
  void EpisodeInDevelop();

  void OnCreate() override;
  void OnDestroy() override;

 private:
  static Handle<AnalyticsEvents> instance;

  void Send(std::string_view name);
  // The prefix carries its own underscore: "StartLevel_" and 12 give StartLevel_12.
  void SendNumbered(std::string_view prefix, int number);
};

}  // namespace qv
