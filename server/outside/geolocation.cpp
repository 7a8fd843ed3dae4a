// The two geolocation services. Everyone on the loopback address lives in the same town.
#include "server/modules.h"

namespace server {
namespace {

Json Place(const char* regionKey) {
  return Json::Object(
      {{"country_name", "Kestrune Islands"}, {regionKey, "South Shore"}, {"city", "Palm Bay"}});
}

}  // namespace

std::unique_ptr<Module> MakeGeolocation(Backend& backend) {
  backend.router.Open(Method::Get, "geo/geo.json", [](const Call&) {
    return Json::Object({{"status", "success"}, {"data", Json::Object({{"geo", Place("region_name")}})}});
  });
  backend.router.Open(Method::Get, "geo2/ipgeo", [](const Call&) { return Place("state_prov"); });
  return std::make_unique<Module>(backend);
}

}  // namespace server
