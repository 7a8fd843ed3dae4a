/*
 * Turns the command line and an optional settings file into a Settings value, and works out the
 * service addresses from it. ParseSettings fills in the default data folder, binds the flags to
 * the fields and parses; ServicesUnder later lays the single addresses over a common base URL, and
 * NeedsOwnServices judges the result.
 */
#include "app/settings.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdlib>

namespace app {
namespace {

FilePath UserDataFolder() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  // An empty variable counts as unset. Without HOME either, the path starts at the current folder.
  if (dataHome && *dataHome) return FilePath(dataHome) / "kestrune";
  const char* home = std::getenv("HOME");
  return FilePath(home ? home : ".") / ".local/share/kestrune";
}

// The flags keep references to `settings`, which must stay in place until parsing is done. The
// data folder must already be set, since its value is captured here as the default that the help
// shows.
void AddFlags(CLI::App& flags, Settings& settings) {
  flags.set_config("--settings", "", "A file of `flag = value` lines");
  // A misspelt key in the settings file stops the start instead of being ignored.
  flags.allow_config_extras(CLI::config_extras_mode::error);
  flags.add_option("--data-dir", settings.dataFolder, "Where the player's data is kept")
      ->capture_default_str();
  flags.add_option("--services", settings.servicesUrl,
                   "Every outside service, at the stand-in's paths under this URL");
  flags.add_option("--ca-file", settings.caFile, "Certificates to trust")->check(CLI::ExistingFile);
  flags.add_option("--seed", settings.seed, "Makes the run's random choices repeatable");
  flags.add_option("--scene", settings.scene, "Open this scene first");
  flags.add_flag("--editor", settings.build.isEditor, "The short timings of an editor run");
  const auto readWindow = [&settings](const std::string& text) {
    settings.window = WindowSize::Parse(text);
    if (!settings.window) {
      throw CLI::ValidationError("--window",
                                 fmt::format("\"{}\" is no window size, such as 1280x720, of {}x{} "
                                             "at least",
                                             text, SmallestWindow.width, SmallestWindow.height));
    }
  };
  flags.add_option_function<std::string>("--window", readWindow, "The window's size, such as 1280x720")
      ->type_name("WxH");
  flags.add_flag("--fullscreen", settings.isFullscreen, "Start in full screen (F11 or Alt+Enter toggles it)");

  for (const ServiceSettings::Flag& flag : ServiceSettings::Flags()) {
    const std::string name(flag.name);
    // Runs during parsing, after this loop has ended, so it holds its own copy of the name.
    const auto remember = [&settings, name](const std::string& value) {
      settings.serviceValues[name] = value;
    };
    flags.add_option_function<std::string>("--" + name, remember, std::string(flag.description))
        ->group("Single addresses, keys and links");
  }
}

}  // namespace

BuildInfo ThisBuild() {
  BuildInfo build;
  build.versionName = KESTRUNE_VERSION;
  build.isDevelopment = KESTRUNE_DEVELOPMENT;
  return build;
}

ServiceSettings Settings::ServicesUnder(std::string_view baseUrl) const {
  ServiceSettings services = baseUrl.empty() ? ServiceSettings() : ServiceSettings::Under(baseUrl);
  for (const ServiceSettings::Flag& flag : ServiceSettings::Flags()) {
    const auto value = serviceValues.find(std::string(flag.name));
    // Even an empty value given for a flag replaces the address under the base URL.
    if (value != serviceValues.end()) services.*flag.member = value->second;
  }
  return services;
}

bool Settings::NeedsOwnServices() const {
  const ServiceSettings services = ServicesUnder(servicesUrl);
  // A development build looks at the staging address only, so setting just the other one still
  // leaves it with its own services.
  return (build.isDevelopment ? services.stagingServerUrl : services.serverUrl).empty();
}

std::optional<Settings> ParseSettings(const std::string& description, std::vector<std::string> arguments) {
  Settings settings;
  settings.dataFolder = UserDataFolder();
  CLI::App flags(description);
  AddFlags(flags, settings);
  try {
    // CLI11 takes them from the back.
    std::ranges::reverse(arguments);
    // Only a call for help is caught below; other parse errors go on to the caller as exceptions.
    flags.parse(arguments);
  } catch (const CLI::CallForHelp&) {
    fmt::print("{}", flags.help());
    return std::nullopt;
  }
  return settings;
}

}  // namespace app
