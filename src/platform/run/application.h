// One run of the game: it owns the scene tree and all run-wide state, and steps them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/clock.h"
#include "platform/net/network.h"
#include "platform/run/environment.h"

namespace platform {

class RunSlots;

struct ApplicationOptions {
  BuildInfo build;
  FilePath dataFolder;
  // What the packer wrote.
  FilePath contentFolder;
  // Scene names by build number.
  std::vector<std::string> scenes;
  uint64_t seed = 0;
  // The system's when none is given.
  std::shared_ptr<Clock> clock;
  std::shared_ptr<Network> network;
  // Whether the engine log is also written to standard error.
  bool printsLog = false;
};

// Static operations reach the current application: the one last created, stepped or made current.
class Application {
 public:
  // Throws std::runtime_error, with one clear line, for a data folder that is unusable or in use.
  explicit Application(ApplicationOptions options);
  ~Application();

  static bool Exists();
  // Throws when none exists.
  static Application& Current();
  void MakeCurrent();
  const ApplicationOptions& Options() const;

  // One sixtieth of a second. Drawing is apart from this.
  void Step();
  // Tells every component, through OnFocus and OnPause.
  void SetFocus(bool hasFocus);
  void Quit();
  bool IsQuitting() const;

  // What stands behind RunState and RunOwner.
  RunSlots& Slots();
  Ref<Object> Owner() const;

 private:
  struct State;
  void EndActivity();

  std::unique_ptr<State> state_;
};

}  // namespace platform
