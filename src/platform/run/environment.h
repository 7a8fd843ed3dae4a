// What game code may ask about the run it is part of.
#pragma once

#include <string>

#include "platform/base/date_time.h"
#include "platform/base/random_source.h"
#include "platform/io/files.h"
#include "platform/run/engine_log.h"
#include "platform/scene/callback.h"

namespace platform {

// The length of every step, in seconds.
inline constexpr double FrameTime = 1.0 / 60;

struct BuildInfo {
  std::string versionName = "1.0.0";
  int versionCode = 1;
  std::string packageName = "org.kestrune.game";
  bool isDevelopment = false;
  // The short timings of an editor run.
  bool isEditor = false;
};

const BuildInfo& Build();
// The player's persistent data.
const FilePath& DataFolder();
// The file of a bundle that ships with the game.
FilePath ShippedBundlePath(std::string_view name);

RandomSource& Random();

DateTime UtcNow();
DateTime LocalNow();
DateTime ToLocal(DateTime utc);
// Seconds of game time since the run began.
double RunSeconds();

Signal<const LogLine&>& LogWritten();
// True during the step in which the back key (Escape) went down.
bool IsBackKeyPressed();
void QuitApplication();

}  // namespace platform
