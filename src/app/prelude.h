// Opens every layer of the game to the application.
#pragma once

#include "lobby/prelude.h"

namespace app {
using namespace lobby;
}  // namespace app
