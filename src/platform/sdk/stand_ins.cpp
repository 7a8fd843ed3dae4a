/*
 * Connects an implementation to each of six SDK interfaces and holds the two smallest, for
 * analytics and attribution. Both pass their events to RecordSdkEvent under separate names, which
 * keeps the two sources apart.
 */
#include "platform/sdk/stand_ins.h"

#include "platform/run/run_state.h"
#include "platform/sdk/analytics.h"
#include "platform/sdk/attribution.h"
#include "platform/sdk/stand_in/sdk_storage.h"
#include "platform/sdk/stand_in/stand_in_billing.h"
#include "platform/sdk/stand_in/stand_in_notifications.h"
#include "platform/sdk/stand_in/stand_in_rewarded_video.h"
#include "platform/sdk/stand_in/stand_in_social_network.h"

namespace platform {
namespace {

class StandInAnalytics : public Analytics {
 public:
  void CustomEvent(const std::string& name, const Json& parameters) override {
    RecordSdkEvent("analytics", name, parameters);
  }
};

// No campaign ever brings a player here.
class StandInAttribution : public Object, public Attribution {
 public:
  void RequestConversionData(Callback<const std::string&> received) override {
    RunFor(this, Answer(std::move(received)));
  }
  void TrackEvent(const std::string& name, const Json& values) override {
    RecordSdkEvent("attribution", name, values);
  }

 private:
  // The callback is taken by value, so it lives in the coroutine's own frame. A reference would
  // dangle once RequestConversionData had returned.
  Routine Answer(Callback<const std::string&> received) {
    // Puts the answer off by a frame, so the callback does not run inside the call that asked for
    // it.
    co_await NextFrame();
    received(R"({"source":"organic"})");
  }
};

}  // namespace

void ConnectStandInSdks() {
  Connect<Analytics>(std::make_shared<StandInAnalytics>());
  Connect<Attribution>(std::make_shared<StandInAttribution>());
  Connect<Billing>(std::make_shared<StandInBilling>());
  Connect<LocalNotifications>(std::make_shared<StandInNotifications>());
  Connect<RewardedVideo>(std::make_shared<StandInRewardedVideo>());
  Connect<SocialNetwork>(std::make_shared<StandInSocialNetwork>());
}

}  // namespace platform
