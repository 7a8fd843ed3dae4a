/*
 * Steps the clients in either simulated or real time. The constructor decides which: with a
 * simulated clock it runs its own services, otherwise steps are paced by the steady clock. Connect
 * gives each client surroundings of the same kind.
 */
#include "drive/world.h"

#include <thread>

#include "platform/run/folder_lock.h"
#include "server/direct_network.h"
#include "server/services.h"

namespace drive {

World::World(const Settings& settings, DateTime start, int zoneOffsetSeconds) : settings_(settings) {
  // Leaves the clock null, which is what marks the world as real.
  if (!settings.NeedsOwnServices()) return;
  // Starting up, the services settle unfinished games, so they must not touch a running client's folder.
  const FolderLock lock(settings.dataFolder);
  clock_ = std::make_shared<SimulatedClock>(start, zoneOffsetSeconds);
  StartServices();
}

World::~World() = default;

server::Services& World::Services() {
  RequireSimulated();
  return *services_;
}

void World::Skip(double seconds) {
  RequireSimulated();
  clock_->Advance(seconds);
}

void World::RestartServices() {
  RequireSimulated();
  // The old services are gone before new ones open the same data folder. Living clients' networks
  // are then pointed at the new ones.
  services_.reset();
  StartServices();
  for (const auto& network : networks_) {
    if (const auto connected = network.lock()) connected->Reconnect(*services_);
  }
}

void World::Step() {
  if (IsSimulated()) {
    clock_->Advance(FrameTime);
  } else {
    AwaitNextFrame();
  }
  const auto stepClients = [this] {
    for (Application* client : clients_) {
      if (!client->IsQuitting()) client->Step();
    }
  };
  if (stepHook_) {
    stepHook_(stepClients);
  } else {
    stepClients();
  }
}

Surroundings World::Connect(const Settings& settings) {
  if (!IsSimulated()) return Surroundings::Real(settings, settings_.servicesUrl);
  const auto network = std::make_shared<server::DirectNetwork>(*services_);
  networks_.push_back(network);
  return {.clock = clock_, .network = network, .servicesUrl = server::DirectNetwork::BaseUrl()};
}

void World::StartServices() {
  // Each start gets its own seed: with 7 set, the first services get 7 and the restarted ones 8.
  services_ = std::make_unique<server::Services>(
      server::ServicesOptions{.dataFolder = OwnServicesFolder(settings_),
                              .contentFolder = settings_.contentFolder,
                              .seed = settings_.seed.value_or(0) + servicesStarted_++,
                              .clock = clock_});
}

void World::RequireSimulated() const {
  if (!IsSimulated()) throw DriveError("only a simulated run can do that");
}

void World::AwaitNextFrame() {
  using namespace std::chrono;
  // Time that passed between two commands is not made up for.
  nextFrame_ = std::max(nextFrame_, steady_clock::now() - 100ms);
  // Counts from the last due time, not from now, so small delays do not add up.
  nextFrame_ += duration_cast<steady_clock::duration>(duration<double>(FrameTime));
  std::this_thread::sleep_until(nextFrame_);
}

}  // namespace drive
