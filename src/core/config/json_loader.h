// Loads the server's configuration once a session and keeps it for the run.
#pragma once

#include "core/config/configuration.h"
#include "core/prelude.h"

namespace core {

class JsonLoader {
 public:
  // Set to 0, it makes the next splash fetch the rooms again.
  static constexpr auto RoomsVersionKey = "roomsConfigVersion";

  // Calls back once every section is in and the versions file lets this client through. A load that is
  // still under way is dropped.
  static void Init(Callback<> callback);

  // Empty until the first load; a later one replaces it section by section.
  static const Configuration& loadingEngine() { return RunState<Configuration>(); }

 private:
  class LoadingEngine;
};

}  // namespace core
