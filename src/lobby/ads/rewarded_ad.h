// The button that offers a rewarded video, and the boosts that a watched one brings.
#pragma once

#include <optional>
#include <string>

#include "core/session/persistant_queue.h"
#include "lobby/prelude.h"
#include "platform/sdk/rewarded_video.h"
#include "platform/ui/button.h"

namespace lobby {

// At most five videos are credited in any ten minutes. The times of the last five are kept in the
// preferences, so that the allowance outlasts a restart.
bool MayWatchVideo(const std::deque<DateTime>& lastWatched, DateTime now);

// Part of a screen's layout, with its Container and PlayButton set there. It listens to the advertising
// service for its own life, so the service's signals reach whichever button is live.
class RewardedAd : public Component {
 public:
  static constexpr double ViewsTimeRestriction = 10.0;
  static constexpr int MaxNumOfViews = 5;

  void Declare(Declaration& declare) override;
  void Start() override;
  void OnEnable() override;

  // The argument is not used.
  void WatchAd(const std::string& productId);
  void RequestRewardBasedVideo();
  void ActivateButton();

  Ref<Node> Container;
  Ref<Button> PlayButton;

 private:
  void HandleRewardBasedVideoLoaded();
  void HandleRewardBasedVideoFailedToLoad(const std::string& message);
  void HandleRewardBasedVideoOpened();
  void HandleRewardBasedVideoStarted();
  void HandleRewardBasedVideoRewarded(const VideoReward& reward);
  void HandleRewardBasedVideoClosed();
  void HandleRewardBasedVideoLeftApplication();
  void CollectAdBonusCallback(const std::string& status, const std::string& text);
  Routine WaitForPopupDestroy(Ref<Node> popup);

  static RewardedVideo& RewardBasedVideo() { return RunState<RewardedVideo>(); }

  std::string BoostType;
  double Amount = 0;
  std::optional<PersistantQueue<DateTime>> LastWatchedVideos;
};

}  // namespace lobby
