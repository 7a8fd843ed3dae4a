// What the command line and the settings file say about a run of the game or of the driver.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/prelude.h"
#include "core/config/service_settings.h"
#include "platform/draw/window_place.h"
#include "platform/io/program.h"

namespace app {

// The version and the development switch that this program was built with.
BuildInfo ThisBuild();

struct Settings {
  // Every service under `baseUrl`, but for those that were set one by one.
  ServiceSettings ServicesUnder(std::string_view baseUrl) const;
  // Whether nothing says where the game server is.
  bool NeedsOwnServices() const;

  BuildInfo build = ThisBuild();
  FilePath dataFolder;
  FilePath contentFolder = ProgramContentFolder();
  std::string servicesUrl;
  // Single addresses, keys and links, by their flags' names.
  std::map<std::string, std::string> serviceValues;
  FilePath caFile;
  std::optional<uint64_t> seed;
  // Opened in place of the first scene.
  std::string scene;
  // The window's size, in place of the one it kept; the driver lays its scenes out for its shape.
  std::optional<WindowSize> window;
  bool isFullscreen = false;
};

// Gives nothing when the flags only asked for help, which has then been printed. Throws, with one clear
// line, for a flag or a settings file that cannot be understood.
std::optional<Settings> ParseSettings(const std::string& description, std::vector<std::string> arguments);

}  // namespace app
