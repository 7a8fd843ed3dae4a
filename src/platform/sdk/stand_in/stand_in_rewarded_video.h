// An advertising service with one five-second video of the game's own.
#pragma once

#include "platform/motion/routine.h"
#include "platform/sdk/rewarded_video.h"

namespace platform {

class StandInRewardedVideo : public Object, public RewardedVideo {
 public:
  void Initialize(const std::string&) override {}
  void Load(const std::string& adUnit, const std::string& testDevice) override;
  bool IsLoaded() const override { return isLoaded_; }
  void Show() override;

 private:
  Routine FinishLoading();
  Routine Play();

  bool isLoaded_ = false;
};

}  // namespace platform
