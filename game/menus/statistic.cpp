/*
 * Copies the stored counters into fields and writes them to the labels as text. Start runs the two
 * steps in that order, since the labels are filled from the fields and not from the store.
 * Whole-number counters and float counters take different routes to text, and a label that is not
 * set is passed over.
 */
#include "game/menus/statistic.h"

#include <cmath>
#include <cstdio>

#include "engine/ui/text.h"
#include "game/core/pref_keys.h"
#include "game/services/analytics_events.h"

namespace qv {

namespace {

void Show(const Handle<Text>& label, const std::string& value) {
  if (label) label->text = value;
}

}  // namespace

std::string Statistic::FormatGeneral(float value) {
  // Not-a-number and the infinities are spelled out here because %G would print them as "NAN" and
  // "INF".
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // %G with 7 digits switches to exponent form at the same place as the
  // general format of a single-precision number, and drops trailing zeros.
  char buffer[32];
  // At 7 digits 12.5 gives "12.5" and 12345678 gives "1.234568E+07". The longest results, such as
  // "-1.234568E-05", take 13 characters, well within the buffer.
  std::snprintf(buffer, sizeof buffer, "%.7G", static_cast<double>(value));
  return buffer;
}

void Statistic::DeclareFields(FieldList& fields) {
  PanelScreen::DeclareFields(fields);
  fields.Add("starsCollectedText", starsCollectedText);
  fields.Add("checkpointCollectedText", checkpointCollectedText);
  fields.Add("checkpointActicatedText", checkpointActicatedText);
  fields.Add("explosionsText", explosionsText);
  fields.Add("fallsText", fallsText);
  fields.Add("jumpingText", jumpingText);
  fields.Add("buttonsText", buttonsText);
  fields.Add("throwsToBasketText", throwsToBasketText);
  fields.Add("crashesText", crashesText);
  fields.Add("starsCollected", starsCollected);
  fields.Add("checkpointCollected", checkpointCollected);
  fields.Add("checkpointActicated", checkpointActicated);
  fields.Add("explosions", explosions);
  fields.Add("falls", falls);
  fields.Add("jumping", jumping);
  fields.Add("buttons", buttons);
  fields.Add("throwsToBasket", throwsToBasket);
  fields.Add("crashes", crashes);
}

void Statistic::Start() {
  PanelScreen::Start();
  // Read once per menu entry: the levels raise the counters, and every
  // return from a level builds the menu afresh.
  ReadCounters();
  // Has to follow the reading, or the labels would show the fields' starting zeros.
  ShowCounters();
}

void Statistic::ReadCounters() {
  starsCollected = pref::starsCollected.Get();
  checkpointCollected = pref::checkpointCollected.Get();
  checkpointActicated = pref::checkpointActivated.Get();
  explosions = pref::explosions.Get();
  falls = pref::falls.Get();
  jumping = pref::jumping.Get();
  buttons = pref::buttons.Get();
  throwsToBasket = pref::throwsToBasket.Get();
  crashes = pref::crashes.Get();
}

void Statistic::ShowCounters() {
  Show(starsCollectedText, std::to_string(starsCollected));
  Show(checkpointCollectedText, std::to_string(checkpointCollected));
  Show(checkpointActicatedText, std::to_string(checkpointActicated));
  Show(explosionsText, std::to_string(explosions));
  // The float counters go through FormatGeneral because std::to_string would show 12 as
  // "12.000000".
  Show(fallsText, FormatGeneral(falls));
  Show(jumpingText, FormatGeneral(jumping));
  Show(buttonsText, FormatGeneral(buttons));
  Show(throwsToBasketText, FormatGeneral(throwsToBasket));
  Show(crashesText, FormatGeneral(crashes));
}

void Statistic::ReportOpened() {
  if (AnalyticsEvents* analytics = AnalyticsEvents::Instance()) analytics->StatisticMenu();
}

}  // namespace qv
