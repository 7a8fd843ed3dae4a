/*
 * Builds the application from the settings, connects its services and runs it in a window.
 * CreateGame does the part that needs no window; PlayInWindow adds the window and, when no game
 * server is configured, starts the services inside this process and points the game at them. The
 * service addresses are shared through ServiceSettings::Current(), which must hold its final value
 * before the run begins.
 */
#include "app/game.h"

#include <random>

#include "app/wiring.h"
#include "core/scenes/scenes.h"
#include "platform/draw/window.h"
#include "platform/net/curl_network.h"
#include "server/http_server.h"
#include "server/services.h"

namespace app {
namespace {

// Without a set seed each call draws a new one, so the game and its own services get separate
// seeds; with one, both get the same.
uint64_t SeedOf(const Settings& settings) { return settings.seed ? *settings.seed : std::random_device()(); }

// As the window was left in the last run, but for what the flags say. A size asked for is a window's.
WindowOptions KeptWindow(const Settings& settings) {
  WindowOptions options = KeptWindowOptions();
  if (settings.window) {
    options.width = settings.window->width;
    options.height = settings.window->height;
    options.isFullscreen = false;
  }
  // Comes after the size, so when both are asked for, full screen wins and the size stays in the
  // options.
  if (settings.isFullscreen) options.isFullscreen = true;
  return options;
}

// The stand-in on a loopback port of this process.
struct OwnServices {
  explicit OwnServices(const Settings& settings)
      : services({.dataFolder = OwnServicesFolder(settings),
                  .contentFolder = settings.contentFolder,
                  .seed = SeedOf(settings)}),
        http(services, 0) {}

  // Declared before the server, which is built on it. Members are destroyed in reverse, so the
  // server goes first.
  server::Services services;
  server::HttpServer http;
};

}  // namespace

Surroundings Surroundings::Real(const Settings& settings, std::string servicesUrl) {
  return {.clock = std::make_shared<SystemClock>(),
          .network = std::make_shared<CurlNetwork>(settings.caFile),
          .servicesUrl = std::move(servicesUrl)};
}

FilePath OwnServicesFolder(const Settings& settings) { return settings.dataFolder / "server"; }

std::unique_ptr<Application> CreateGame(const Settings& settings, const Surroundings& surroundings) {
  auto game = std::make_unique<Application>(ApplicationOptions{.build = settings.build,
                                                               .dataFolder = settings.dataFolder,
                                                               .contentFolder = settings.contentFolder,
                                                               .scenes = Scenes::InBuildOrder(),
                                                               .seed = SeedOf(settings),
                                                               .clock = surroundings.clock,
                                                               .network = surroundings.network,
                                                               .printsLog = surroundings.printsLog});
  // Set after the Application is built, and before the layers are connected and the first scene is
  // loaded.
  ServiceSettings::Current() = settings.ServicesUnder(surroundings.servicesUrl);
  ConnectLayers();
  // The Prefabs scene can be asked for only in a development build; elsewhere that request opens
  // the usual first scene, as an empty one does.
  const bool isShown =
      !settings.scene.empty() && (settings.scene != Scenes::Prefabs || settings.build.isDevelopment);
  Stage::Load(isShown ? settings.scene : Scenes::DontDestroyCanvas);
  return game;
}

void PlayInWindow(const Settings& settings) {
  Surroundings surroundings = Surroundings::Real(settings, settings.servicesUrl);
  surroundings.printsLog = true;
  const std::unique_ptr<Application> game = CreateGame(settings, surroundings);
  // It keeps its place in the game's preferences.
  game->MakeCurrent();
  Window window(KeptWindow(settings));
  if (!settings.NeedsOwnServices()) return RunInWindow(*game, window);

  // Only now, with the data folder locked: starting up, the services settle games they find unfinished.
  OwnServices own(settings);
  // Replaces the addresses that CreateGame set, now that the server can tell its URL. Addresses
  // given one by one still win.
  ServiceSettings::Current() = settings.ServicesUnder(own.http.BaseUrl());
  // The loop pumps the server through a reference to `own`, which therefore has to outlive the
  // loop.
  RunInWindow(*game, window, [&own] { own.http.Pump(); });
}

}  // namespace app
