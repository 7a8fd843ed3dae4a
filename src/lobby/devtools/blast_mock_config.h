// A sample of the Blast configuration, for trying Blast out without the server's.
#pragma once

#include "core/config/configuration.h"
#include "lobby/prelude.h"

namespace lobby {

class BlastMockConfig {
 public:
  // Read by the same rules as the general configuration's section.
  static BlastConfig GetMockData();
};

}  // namespace lobby
