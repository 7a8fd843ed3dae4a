// Every outside address, key and link that the game uses.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace core {

// Base addresses end with "/".
struct ServiceSettings {
  // The run's settings; the application fills them before the first scene.
  static ServiceSettings& Current();
  // Every service at the stand-in's paths under that address.
  static ServiceSettings Under(std::string_view baseUrl);

  // One setting as the command line and the settings file name it.
  struct Flag {
    std::string_view name;
    std::string_view description;
    std::string ServiceSettings::*member;
  };
  static std::span<const Flag> Flags();

  std::string serverUrl;
  std::string stagingServerUrl;
  std::string bucketUrl;
  std::string secondaryBucketUrl;
  std::string logUrl;
  std::string geoUrl;
  std::string secondaryGeoUrl;
  std::string picturesUrl;

  std::string logToken = "00000000-0000-0000-0000-000000000000";
  std::string geoApiKey = "00000000000000000000000000000000";
  std::string advertisingId = "kestrune";
  std::string adUnit = "rewarded";
  std::string testAdUnit = "rewarded-test";
  std::string adTestDevice = "test-device";

  std::string storePageUrl = "https://kestrune.example/download";
  std::string iosStorePageUrl = "https://kestrune.example/download/ios";
  std::string supportUrl = "https://kestrune.example/support";
  std::string howToPlayUrl = "https://kestrune.example/how-to-play";
  std::string websiteUrl = "https://kestrune.example/";
  std::string whatsAppUrl = "https://api.whatsapp.com/send";
  std::string twitterUrl = "https://twitter.com/intent/tweet";
};

}  // namespace core
