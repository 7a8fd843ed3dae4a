// Puts a run of the game together from its settings.
#pragma once

#include <memory>
#include <string>

#include "app/settings.h"
#include "platform/run/application.h"

namespace app {

// The outside world as a run meets it.
struct Surroundings {
  // The system's clock and real HTTP.
  static Surroundings Real(const Settings& settings, std::string servicesUrl);

  std::shared_ptr<Clock> clock;
  std::shared_ptr<Network> network;
  std::string servicesUrl;
  bool printsLog = false;
};

// The wired application, about to open its first scene.
std::unique_ptr<Application> CreateGame(const Settings& settings, const Surroundings& surroundings);

// Plays in a window until the player quits, with the stand-in services inside unless others are set.
void PlayInWindow(const Settings& settings);

// Where services that run inside the game keep their data.
FilePath OwnServicesFolder(const Settings& settings);

}  // namespace app
