/*
 * Fills in the version line and opens the privacy and rating pages, each followed by a click sound
 * and an analytics event.
 */
#include "game/menus/info.h"

#include "engine/platform/platform.h"
#include "engine/ui/text.h"
#include "game/services/analytics_events.h"
#include "game/services/service_settings.h"
#include "game/services/store_links.h"
#include "game/shell/audio_manager.h"

namespace qv {

namespace {

void PlayClick() {
  if (AudioManager* audio = AudioManager::Instance()) audio->Click();
}

// Takes the event as a member pointer, so the test for a missing analytics instance stands in one
// place; without one nothing is reported.
void Report(void (AnalyticsEvents::*event)()) {
  if (AnalyticsEvents* analytics = AnalyticsEvents::Instance()) (analytics->*event)();
}

}  // namespace

std::string Info::VersionLine() { return versionPrefix + Platform::Get().version(); }

void Info::DeclareFields(FieldList& fields) {
  PanelScreen::DeclareFields(fields);
  fields.Add("version", version);
}

void Info::Start() {
  PanelScreen::Start();
  if (version) version->text = VersionLine();
}

void Info::ReportOpened() { Report(&AnalyticsEvents::Info); }

// The click and the event go out even when no browser can open the page.
void Info::OpenPrivacyPolicy() {
  Platform::OpenUrl(services::privacyPolicyUrl);
  PlayClick();
  Report(&AnalyticsEvents::WebSite);
}

// As with the privacy page, the result of opening the page is not looked at.
void Info::RateApp() {
  Platform::OpenUrl(store::ratePageUrl);
  PlayClick();
  Report(&AnalyticsEvents::RateApp);
}

}  // namespace qv
