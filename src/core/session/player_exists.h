// The wait of a report that needs a player on the server.
#pragma once

#include "core/session/player_stats.h"

namespace core {

inline Routine PlayerExists() {
  while (PlayerStats::RefToken().empty()) co_await Seconds(1);
}

}  // namespace core
