// Working stand-ins for every SDK seam, so that the game needs no outside account.
#pragma once

namespace platform {

// Connects them to the current application.
void ConnectStandInSdks();

}  // namespace platform
