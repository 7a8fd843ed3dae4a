// Finds out, once per installation, where the device is, and stores that with the player on the server.
#pragma once

#include <optional>
#include <string>

#include "core/prelude.h"

namespace core {

struct GeoLocation {
  std::string Country;
  std::string Region;
  std::string City;
};

// From the reply of either geolocation service; nothing for a reply of neither form.
std::optional<GeoLocation> ReadGeoLocation(const Json& reply);

// Has a node of its own, which it destroys when done. After a failure the next run tries again.
class GeoDataManager : public Component {
 public:
  void Start() override;

 private:
  void CallbackFunc(const std::string& status, const std::string& text);
  Routine Save(GeoLocation location);
  void SaveCallback(const std::string& status, const std::string& text);
};

}  // namespace core
