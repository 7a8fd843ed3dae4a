/*
 * Both functions end in one Device::OpenLink call; they differ in how the address is chosen from
 * the current ServiceSettings.
 */
#include "lobby/lobby/web_pages.h"

#include "core/config/service_settings.h"
#include "lobby/prelude.h"
#include "platform/io/device.h"

namespace lobby {

void OpenStorePage() {
  const ServiceSettings& settings = ServiceSettings::Current();
  const bool isIPhone = Device::OperatingSystem().starts_with("iOS");
  Device::OpenLink(isIPhone ? settings.iosStorePageUrl : settings.storePageUrl);
}

void OpenWebPage(const std::string& url) {
  // A url of "news" has no "://" and is appended to websiteUrl as it stands, with no slash put
  // between them.
  Device::OpenLink(Contains(url, "://") ? url : ServiceSettings::Current().websiteUrl + url);
}

}  // namespace lobby
