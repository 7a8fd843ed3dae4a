/*
 * Plays a timed sheet as the video and reports its course through events. Load leads after a short
 * wait to Loaded; Show then spends that load and raises Opening, Started, Rewarded if the video
 * was watched to its end, and Closed, in that order.
 */
#include "platform/sdk/stand_in/stand_in_rewarded_video.h"

#include <cmath>

#include "platform/run/environment.h"
#include "platform/sdk/stand_in/sdk_sheet.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace platform {
namespace {

constexpr double LoadSeconds = 0.2;
constexpr double VideoSeconds = 5;

// False when the player breaks it off.
Task<bool> WatchToTheEnd(Ref<SdkSheet> sheet) {
  for (double played = 0; played < VideoSeconds; played += FrameTime) {
    if (sheet->IsAnswered()) co_return false;
    sheet->Progress->SetFill(played / VideoSeconds);
    // Rounded up, so the count starts at 5 and shows 1 through the last second, never 0.
    sheet->Detail->SetText(std::to_string(std::lround(std::ceil(VideoSeconds - played))));
    co_await NextFrame();
  }
  co_return true;
}

}  // namespace

void StandInRewardedVideo::Load(const std::string&, const std::string&) { RunFor(this, FinishLoading()); }

Routine StandInRewardedVideo::FinishLoading() {
  co_await Seconds(LoadSeconds);
  isLoaded_ = true;
  Loaded.Raise();
}

void StandInRewardedVideo::Show() {
  // The load is spent before the routine starts, so a second Show without a new Load does nothing.
  if (std::exchange(isLoaded_, false)) RunFor(this, Play());
}

Routine StandInRewardedVideo::Play() {
  co_await NextFrame();
  Opening.Raise();
  const Ref<SdkSheet> sheet = SdkSheet::Open("Video");
  Started.Raise();
  const bool isWatched = co_await WatchToTheEnd(sheet);

  sheet->Close();
  if (isWatched) Rewarded.Raise({.type = "boosts", .amount = 1});
  Closed.Raise();
}

}  // namespace platform
