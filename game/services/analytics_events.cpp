/*
 * Turns player actions into event names and passes them to the analytics client. The named methods
 * all end in Send, those with a number by way of SendNumbered, so the replay check in Send covers
 * every event. The client is looked up at each send through the engine of the component's object,
 * and nothing is stored here but the shared instance handle.
 */
#include "game/services/analytics_events.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/services/analytics_client.h"
#include "game/core/replay_player.h"

namespace qv {

Handle<AnalyticsEvents> AnalyticsEvents::instance;

void AnalyticsEvents::OnCreate() {
  if (!Instance()) instance = this;
}

void AnalyticsEvents::OnDestroy() {
  // Only the registered component clears the handle: when a later duplicate is destroyed, the
  // first stays reachable.
  if (Instance() == this) instance.Reset();
}

void AnalyticsEvents::Play() { Send("Play"); }
void AnalyticsEvents::SelectedLevel(int numLevel) { SendNumbered("SelectedLevel_", numLevel); }
void AnalyticsEvents::StartLevel(int numLevel) { SendNumbered("StartLevel_", numLevel); }
void AnalyticsEvents::RestartLevel() { Send("RestartLevel"); }
void AnalyticsEvents::Falls() { Send("Falls"); }
void AnalyticsEvents::ActivateCheckpoint() { Send("ActivateCheckpoint"); }
void AnalyticsEvents::TiltCalibration() { Send("TiltCalibration"); }
void AnalyticsEvents::SelectTilt() { Send("SelectTilt"); }
void AnalyticsEvents::SelectJoystick() { Send("SelectJoystick"); }
void AnalyticsEvents::ChangeControl() { Send("ChangeControl"); }
void AnalyticsEvents::Share() { Send("Share"); }
void AnalyticsEvents::StatisticFinish() { Send("StatisticFinish"); }
void AnalyticsEvents::RateMeFinish() { Send("RateMeFinish"); }
void AnalyticsEvents::Balls() { Send("Balls"); }
void AnalyticsEvents::PurchaseBall(int numBall) { SendNumbered("PurchaseBall_", numBall); }
void AnalyticsEvents::Settings() { Send("Settings"); }
void AnalyticsEvents::StatisticMenu() { Send("StatisticMenu"); }
void AnalyticsEvents::Info() { Send("Info"); }
void AnalyticsEvents::RateApp() { Send("RateApp"); }
void AnalyticsEvents::WebSite() { Send("WebSite"); }
void AnalyticsEvents::Authors() { Send("Authors"); }
void AnalyticsEvents::EpisodeInDevelop() { Send("EpisodeInDevelop"); }

// A replay replays the run, not the player's doings.
void AnalyticsEvents::Send(std::string_view name) {
  // Checked before the client is looked up, so a replay does not touch the client at all.
  if (ReplayPlayer::Playing()) return;
  AnalyticsClient::For(gameObject().engine()).SendEvent(name);
}

void AnalyticsEvents::SendNumbered(std::string_view prefix, int number) {
  // The prefix is copied because a string_view cannot be joined with +. The joined temporary lives
  // until Send returns, so the view on it holds during the call.
  Send(std::string(prefix) + std::to_string(number));
}

}  // namespace qv
