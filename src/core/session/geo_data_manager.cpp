/*
 * Asks a geolocation service for the device's place, reads the reply and saves it for the player.
 * Start leads to CallbackFunc, which checks the reply and runs Save, and SaveCallback sets the
 * mark that makes later runs skip all this.
 */
#include "core/session/geo_data_manager.h"

#include "core/log/error_manager.h"
#include "core/net/http_request_helper.h"
#include "core/session/player_exists.h"
#include "core/session/player_prefs_names.h"

namespace core {

REGISTER_COMPONENT(GeoDataManager);

// One form nests the place under data.geo and announces success; the other is flat and calls the
// region state_prov. A reply without that success counts as the flat form only if it names a
// country.
std::optional<GeoLocation> ReadGeoLocation(const Json& reply) {
  if (reply.Has("status") && reply["status"] == Json("success")) {
    const Json& geo = reply["data"]["geo"];
    return GeoLocation{geo.StringOr("country_name"), geo.StringOr("region_name"), geo.StringOr("city")};
  }
  if (reply.StringOr("country_name").empty()) return std::nullopt;
  return GeoLocation{reply.StringOr("country_name"), reply.StringOr("state_prov"), reply.StringOr("city")};
}

void GeoDataManager::Start() {
  if (Preferences::Has(PlayerPrefsNames::IsGeoDataSaved)) {
    GetNode()->Destroy();
    return;
  }
  ErrorManager::ClientLog("Started GetGeoData");
  After(0.5, [this] { HttpRequestHelper::GetGeoData({this, &GeoDataManager::CallbackFunc}); });
}

void GeoDataManager::CallbackFunc(const std::string& status, const std::string& text) {
  if (IsFailedOrNull(status, text)) return;

  Json reply;
  try {
    reply = Json::ParseValue(text);
  } catch (const JsonError& error) {
    ErrorManager::ClientError(fmt::format("Could not get geo data: {}", error.what()));
    return;
  }

  // Valid JSON may still be an array or a number, which has no fields to read and is treated as no
  // location.
  const std::optional<GeoLocation> location = reply.IsObject() ? ReadGeoLocation(reply) : std::nullopt;
  if (!location) {
    ErrorManager::ClientError("Unsuccessful geo data request: " + text);
    return;
  }
  ErrorManager::ClientLog("GeoData Successfull: " + text);
  Run(Save(*location));
}

// Holds its own copy of the location, since CallbackFunc's local one is gone by the time the wait
// for the player ends.
Routine GeoDataManager::Save(GeoLocation location) {
  co_await PlayerExists();
  HttpRequestHelper::SaveGeoData(location.Country, location.Region, location.City,
                                 {this, &GeoDataManager::SaveCallback});
}

void GeoDataManager::SaveCallback(const std::string& status, const std::string& text) {
  if (IsFailedOrNull(status, text)) {
    ErrorManager::ClientError("SaveGeoData Error", fmt::format("status: {}, text: {}", status, text));
  } else {
    ErrorManager::ClientLog("SaveGeoData Success");
    Preferences::SetInt(PlayerPrefsNames::IsGeoDataSaved, 1);
  }
  // Reached after success and failure alike; only the mark above differs.
  GetNode()->Destroy();
}

}  // namespace core
