// The seam to the advertising service's one rewarded video: `RunState<RewardedVideo>()`.
#pragma once

#include <string>

#include "platform/scene/callback.h"

namespace platform {

struct VideoReward {
  std::string type;
  double amount = 0;
};

// Signals are raised in a later step, never from inside a call.
class RewardedVideo {
 public:
  virtual ~RewardedVideo() = default;

  virtual void Initialize(const std::string& applicationId) = 0;
  // Answers with Loaded or FailedToLoad.
  virtual void Load(const std::string& adUnit, const std::string& testDevice) = 0;
  virtual bool IsLoaded() const = 0;
  // Uses up the loaded video: Opening, Started, Rewarded if it is watched to its end, and Closed.
  virtual void Show() = 0;

  Signal<> Loaded;
  Signal<const std::string&> FailedToLoad;
  Signal<> Opening;
  Signal<> Started;
  Signal<const VideoReward&> Rewarded;
  Signal<> Closed;
  Signal<> LeavingApplication;
};

}  // namespace platform
