/*
 * Requests the conversion data and passes it to the server, then marks it as saved so that later
 * runs stop in Start.
 */
#include "core/session/conversion_data_reporter.h"

#include "core/net/http_request_helper.h"
#include "core/session/player_exists.h"
#include "core/session/player_prefs_names.h"
#include "platform/sdk/attribution.h"

namespace core {

REGISTER_COMPONENT(ConversionDataReporter);

void ConversionDataReporter::Start() {
  if (Preferences::Has(PlayerPrefsNames::IsConversionDataSaved)) return;
  RunState<Attribution>().RequestConversionData(
      {this, [this](const std::string& data) { Run(Report(data)); }});
}

// Takes the text by value, because the routine resumes after the callback that passed it has
// returned.
Routine ConversionDataReporter::Report(std::string conversionData) {
  // The splash sets up the server link, which an earlier run's player does not wait for.
  co_await Seconds(1);
  co_await PlayerExists();
  HttpRequestHelper::SaveConversionData(conversionData, {this, &ConversionDataReporter::Saved});
}

void ConversionDataReporter::Saved(const std::string& status, const std::string& text) {
  // The mark is set only on a confirmed save; any failure leaves it unset.
  if (!IsFailedOrNull(status, text)) Preferences::SetInt(PlayerPrefsNames::IsConversionDataSaved, 1);
}

}  // namespace core
