/*
 * Holds the run's one set of settings, derives a set from a single base address, and lists the
 * settings by name. Each flag carries a pointer to its member, so code that reads flags can fill
 * in a setting without naming the field.
 */
#include "core/config/service_settings.h"

#include "platform/run/run_state.h"

namespace core {

ServiceSettings& ServiceSettings::Current() { return platform::RunState<ServiceSettings>(); }

// Adds the closing slash only where it is lacking: "x" and "x/" both give "x/bucket/". Keys, ad
// units and page links are not set here and keep their defaults from the struct.
ServiceSettings ServiceSettings::Under(std::string_view baseUrl) {
  const std::string base = std::string(baseUrl) + (baseUrl.ends_with('/') ? "" : "/");
  return {.serverUrl = base,
          .stagingServerUrl = base,
          .bucketUrl = base + "bucket/",
          .secondaryBucketUrl = base + "bucket2/",
          .logUrl = base + "log/",
          .geoUrl = base + "geo/",
          .secondaryGeoUrl = base + "geo2/",
          .picturesUrl = base + "pictures/"};
}

std::span<const ServiceSettings::Flag> ServiceSettings::Flags() {
  using S = ServiceSettings;
  // The array is static because the returned span only points to it. A setting without a row here
  // cannot be reached by name.
  static constexpr Flag flags[] = {
      {"server-url", "The game server", &S::serverUrl},
      {"staging-server-url", "The game server of a development build", &S::stagingServerUrl},
      {"bucket-url", "The primary storage bucket", &S::bucketUrl},
      {"secondary-bucket-url", "The secondary storage bucket", &S::secondaryBucketUrl},
      {"log-url", "The remote log", &S::logUrl},
      {"geo-url", "The first geolocation service", &S::geoUrl},
      {"secondary-geo-url", "The second geolocation service", &S::secondaryGeoUrl},
      {"pictures-url", "The profile picture service", &S::picturesUrl},
      {"log-token", "The remote log's customer token", &S::logToken},
      {"geo-api-key", "The key of the second geolocation service", &S::geoApiKey},
      {"advertising-id", "The application's advertising identifier", &S::advertisingId},
      {"ad-unit", "The rewarded video's ad unit", &S::adUnit},
      {"test-ad-unit", "The ad unit of a development build", &S::testAdUnit},
      {"ad-test-device", "The identifier of the device that gets test ads", &S::adTestDevice},
      {"store-page-url", "The game's store page", &S::storePageUrl},
      {"ios-store-page-url", "The game's store page on iOS", &S::iosStorePageUrl},
      {"support-url", "The support page", &S::supportUrl},
      {"how-to-play-url", "The how-to-play video page", &S::howToPlayUrl},
      {"website-url", "The website, with the terms and the privacy policy", &S::websiteUrl},
      {"whatsapp-url", "The page that sends an invite by WhatsApp", &S::whatsAppUrl},
      {"twitter-url", "The page that shares an invite on Twitter", &S::twitterUrl},
  };
  return flags;
}

}  // namespace core
