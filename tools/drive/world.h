// The time and the services that one or more driven clients share.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "app/game.h"
#include "drive/prelude.h"

namespace server {
class DirectNetwork;
class Services;
}  // namespace server

namespace drive {

// Simulated, with the stand-in called directly, unless the settings name services: then it is real.
class World {
 public:
  static DateTime DefaultStart() { return {2026, 12, 26, 12}; }

  explicit World(const Settings& settings, DateTime start = DefaultStart(), int zoneOffsetSeconds = 0);
  ~World();

  bool IsSimulated() const { return clock_ != nullptr; }
  // These three throw in a real world.
  server::Services& Services();
  // Moves the wall clock on without any steps.
  void Skip(double seconds);
  void RestartServices();

  // One step of every client.
  void Step();
  // Wraps every step from now on, as a profiler would: the hook is handed the step and must call it once.
  using StepHook = std::function<void(const std::function<void()>& step)>;
  void SetStepHook(StepHook hook) { stepHook_ = std::move(hook); }

 private:
  friend class Driver;

  Surroundings Connect(const Settings& settings);
  void StartServices();
  void RequireSimulated() const;
  void AwaitNextFrame();

  Settings settings_;
  std::shared_ptr<SimulatedClock> clock_;
  std::unique_ptr<server::Services> services_;
  std::vector<std::weak_ptr<server::DirectNetwork>> networks_;
  std::vector<Application*> clients_;
  uint64_t servicesStarted_ = 0;
  std::chrono::steady_clock::time_point nextFrame_;
  StepHook stepHook_;
};

}  // namespace drive
