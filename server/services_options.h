// What the stand-in services are started with.
#pragma once

#include <memory>

#include "server/prelude.h"

namespace server {

struct ServicesOptions {
  // Holds the database and the remote log.
  FilePath dataFolder;
  // The packed content, of which config/ and bucket/ are served.
  FilePath contentFolder;
  uint64_t seed = 0;
  std::shared_ptr<Clock> clock = std::make_shared<platform::SystemClock>();
};

}  // namespace server
