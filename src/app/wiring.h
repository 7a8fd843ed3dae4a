// Where the calls that run upward through the layers meet their implementations.
#pragma once

namespace app {

// For the current application, before its first step.
void ConnectLayers();

}  // namespace app
