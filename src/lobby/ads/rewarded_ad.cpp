/*
 * Takes a rewarded video from loading to payout. Start subscribes to the service's signals and
 * asks for a video; its arrival can enable the button, and WatchAd shows it over a loader. The
 * reward goes to the server, whose answer records the view, opens the success popup and asks for
 * the next video. ActivateButton works out the button's state afresh from the loaded video and the
 * recent views, so the handlers can call it at any point after Start.
 */
#include "lobby/ads/rewarded_ad.h"

#include <cmath>

#include "core/config/service_settings.h"
#include "core/config/version_manager.h"
#include "core/log/error_manager.h"
#include "core/net/http_request_helper.h"
#include "core/scenes/scene_loader.h"
#include "core/session/player_prefs_names.h"
#include "core/session/player_stats.h"
#include "core/ui/loader.h"
#include "platform/base/strings.h"
#include "platform/ui/text.h"

namespace lobby {
namespace {

void Log(const std::string& message) { ErrorManager::ClientLog(message); }

// Goes by the name of the template's copy, since WatchAd does not keep the node it creates.
void DestroyLoader() { Destroy(Find("Loader(Clone)")); }

// Wherever the popup's layout puts it.
Ref<Node> PartOf(const Ref<Node>& popup, const std::string& name) {
  for (const Ref<Node>& node : popup->Descendants()) {
    if (node->Name() == name) return node;
  }
  return {};
}

}  // namespace

bool MayWatchVideo(const std::deque<DateTime>& lastWatched, DateTime now) {
  // The front is the oldest view, so once five are stored only its age counts: after views at
  // 12:00, 12:01, 12:02, 12:03 and 12:04 the next is allowed just after 12:10. The size is tested
  // first, which keeps front off an empty queue.
  return std::ssize(lastWatched) < RewardedAd::MaxNumOfViews ||
         lastWatched.front().AddMinutes(RewardedAd::ViewsTimeRestriction) < now;
}

REGISTER_COMPONENT(RewardedAd);

void RewardedAd::Declare(Declaration& declare) {
  declare.Field("Container", Container);
  declare.Field("PlayButton", PlayButton);
  declare.Operation("WatchAd", this, &RewardedAd::WatchAd);
}

void RewardedAd::Start() {
  LastWatchedVideos.emplace(PlayerPrefsNames::LastWatchedRewardedAds);
  // Off until a video has loaded and the recent views allow it.
  PlayButton->SetInteractable(false);
  RewardedVideo& video = RewardBasedVideo();
  video.Loaded.Add({this, &RewardedAd::HandleRewardBasedVideoLoaded});
  video.FailedToLoad.Add({this, &RewardedAd::HandleRewardBasedVideoFailedToLoad});
  video.Opening.Add({this, &RewardedAd::HandleRewardBasedVideoOpened});
  video.Started.Add({this, &RewardedAd::HandleRewardBasedVideoStarted});
  video.Rewarded.Add({this, &RewardedAd::HandleRewardBasedVideoRewarded});
  video.Closed.Add({this, &RewardedAd::HandleRewardBasedVideoClosed});
  video.LeavingApplication.Add({this, &RewardedAd::HandleRewardBasedVideoLeftApplication});
  // Asked for after the handlers are added, so that a quick answer is not missed.
  RequestRewardBasedVideo();
}

void RewardedAd::OnEnable() {
  // This can run before Start has read the stored views, and ActivateButton needs them.
  if (LastWatchedVideos) ActivateButton();
}

void RewardedAd::RequestRewardBasedVideo() {
  Log("RequestRewardBasedVideo");
  const ServiceSettings& settings = ServiceSettings::Current();
  RewardBasedVideo().Load(VersionManager::IsDevelopmentBuild() ? settings.testAdUnit : settings.adUnit,
                          settings.adTestDevice);
}

void RewardedAd::WatchAd(const std::string&) {
  if (!RewardBasedVideo().IsLoaded()) return;
  CreateLoader(Container);
  // Keeps a second press from showing the video again; the closing handler works out the state
  // anew.
  PlayButton->SetInteractable(false);
  RewardBasedVideo().Show();
}

void RewardedAd::ActivateButton() {
  const bool isLoaded = RewardBasedVideo().IsLoaded();
  // The queue must be set by now: Start fills it before it subscribes, and OnEnable checks for it.
  const std::deque<DateTime>& watched = LastWatchedVideos->Items();
  const DateTime now = LocalNow();
  const bool isInteractable = isLoaded && MayWatchVideo(watched, now);
  PlayButton->SetInteractable(isInteractable);
  ErrorManager::ClientLog(fmt::format(
      "ActivateButton, Interactable: {0}, IsLoaded: {1}, Watched Count: {2}, Last Watched + 10m: {3}, Now: "
      "{4}",
      isInteractable, isLoaded, watched.size(),
      watched.empty() ? "" : watched.front().AddMinutes(ViewsTimeRestriction).ToString(), now.ToString()));
}

void RewardedAd::HandleRewardBasedVideoLoaded() {
  ActivateButton();
  Log("HandleRewardBasedVideoLoaded event received");
}

// No new video is asked for: the button stays off until it starts again.
void RewardedAd::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
  DestroyLoader();
  Log("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
}

void RewardedAd::HandleRewardBasedVideoOpened() { Log("HandleRewardBasedVideoOpened event received"); }

void RewardedAd::HandleRewardBasedVideoStarted() { Log("HandleRewardBasedVideoStarted event received"); }

void RewardedAd::HandleRewardBasedVideoRewarded(const VideoReward& reward) {
  // Lower case, because it is compared below and also forms the name of the popup's icon node, as
  // in "boostsIcon".
  BoostType = ToLower(reward.type);
  Amount = reward.amount;
  Log(fmt::format("HandleRewardBasedVideoRewarded event received for {} {}", reward.amount, reward.type));
  // A development build replaces whatever reward came with a single boost, so it always passes the
  // check below.
  if (VersionManager::IsDevelopmentBuild()) {
    BoostType = "boosts";
    Amount = 1;
  }
  // Any other kind of reward is not sent to the server and does not count as a view; only the next
  // video is requested.
  if (BoostType != "boosts") {
    RequestRewardBasedVideo();
    return;
  }
  HttpRequestHelper::CollectAdBonus(BoostType, Amount, {this, &RewardedAd::CollectAdBonusCallback});
}

void RewardedAd::HandleRewardBasedVideoClosed() {
  // The loader goes here as well as after the server's answer, since a video can be closed without
  // a reward.
  DestroyLoader();
  ActivateButton();
  Log("HandleRewardBasedVideoClosed event received");
}

void RewardedAd::HandleRewardBasedVideoLeftApplication() {
  Log("HandleRewardBasedVideoLeftApplication event received");
  ActivateButton();
}

void RewardedAd::CollectAdBonusCallback(const std::string& status, const std::string& text) {
  // Any status text or an empty answer counts as a failure: no view is recorded, no popup opens,
  // and the splash scene is loaded.
  if (!status.empty() || text.empty()) {
    ErrorManager::ClientLog("CollectAdBonus returned an error", text);
    SceneLoader::LoadSplashScene();
    return;
  }
  // Making room first keeps the queue at five, so that its front stays the oldest of the last five
  // views, as MayWatchVideo expects.
  if (LastWatchedVideos->Count() >= MaxNumOfViews) LastWatchedVideos->Dequeue();
  // The view is timed by the server's answer, not by the start of the video.
  LastWatchedVideos->Enqueue(LocalNow());
  DestroyLoader();

  const Ref<Node> popup = Resources().LoadTemplate("Prefabs/Popups/AdWatchSuccess").Create(Container);
  // The popup must hold an "Amount" node with a text; the icon for the reward is optional.
  PartOf(popup, "Amount")->Get<Text>()->SetText(fmt::format("{}", Amount));
  if (const Ref<Node> icon = PartOf(popup, BoostType + "Icon")) icon->SetActive(true);
  const Ref<Node> content = popup->Child("Content");
  // Starts invisible and fades in over 0.7 seconds.
  content->SetOpacity(0);
  content->OpacityTo(1, 0.7);
  if (BoostType == "boosts") Run(WaitForPopupDestroy(popup));
  RequestRewardBasedVideo();
}

// The boosts were credited by the server with its answer; here they reach the count once the player has
// closed the popup.
Routine RewardedAd::WaitForPopupDestroy(Ref<Node> popup) {
  while (popup && !popup->IsBeingDestroyed()) co_await Seconds(0.5);
  // Part of a boost is dropped: an amount of 2.7 adds 2.
  PlayerStats::SetBingoBoosts(PlayerStats::BingoBoosts() + static_cast<int>(std::floor(Amount)));
}

}  // namespace lobby
