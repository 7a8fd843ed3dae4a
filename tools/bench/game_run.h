// The real game, reached and played by taps through the driver, drawn offscreen at the floor's size.
#pragma once

#include <string>

#include "bench/floor.h"

namespace bench {

struct GameBenchOptions {
  // Fewer samples and games: enough to see that every figure is made.
  bool isQuick = false;
  // The game and the floor are drawn at this size.
  ScreenSize size;
};

// Frames of each screen against the floor's, the longest frame of a game, and whether a still screen is
// drawn.
void MeasureGameFrames(const GameBenchOptions& options);
// Process start to first frame, and peak memory, each against the floor's in a process of its own.
void MeasureProcesses(const GameBenchOptions& options);
// The work of a child process that MeasureProcesses starts; false for a mode it does not know.
bool RunChildMode(const std::string& mode, const GameBenchOptions& options);

}  // namespace bench
