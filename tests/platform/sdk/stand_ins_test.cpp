#include "platform/sdk/analytics.h"
#include "platform/sdk/attribution.h"
#include "platform/sdk/billing.h"
#include "platform/sdk/local_notifications.h"
#include "platform/sdk/rewarded_video.h"
#include "platform/sdk/social_network.h"
#include "platform/sdk/stand_in_proofs.h"
#include "support/blank_run.h"

namespace platform {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

const std::string Accept = "op:SdkSheet.Accept";
const std::string Decline = "op:SdkSheet.Decline";

class StandInSdks : public support::BlankRun {
 protected:
  // The first wait lets the sheet appear before the tap, the second lets it close and its callback
  // run. Checking Decline alone is enough to see that the sheet is gone, whichever control was
  // tapped.
  void Answer(const std::string& control) {
    Wait(1);
    Tap(control);
    Wait(1);
    EXPECT_FALSE(IsShown(Decline));
  }

  Callback<> Noting(std::string news) {
    // The text is captured by value because the callback runs long after the argument has gone.
    return {RunOwner(), [this, news] { heard.push_back(news); }};
  }

  std::vector<std::string> heard;
};

class SignIn : public StandInSdks {
 protected:
  void Open() {
    // The answer arrives by callback after the sheet is closed, so it is kept in the fixture and
    // is only worth reading after Answer.
    RunState<SocialNetwork>().LogIn({"email"}, {RunOwner(), [this](const auto& given) { result = given; }});
    Wait(1);
  }

  SocialLoginResult result;
};

TEST_F(SignIn, GivesATokenForTheTypedNameAndOffersItAgain) {
  Open();
  Snap("sign-in");
  Tap("NameField");
  // A name made of nothing but a space must not be accepted.
  Type(" ");
  EXPECT_FALSE(IsUsable(Accept));
  Type("Ada van Dam");
  Answer(Accept);

  const SocialAccount account = ReadSocialToken(result.token).value();
  EXPECT_TRUE(RunState<SocialNetwork>().IsLoggedIn());
  EXPECT_EQ(account.userId, result.userId);
  EXPECT_EQ(account.firstName, "Ada");
  EXPECT_EQ(account.lastName, "van Dam");
  // The user id follows from the name, without regard to case or doubled spaces, so the same
  // person gets the same id at each login. A shorter name is a different user.
  EXPECT_EQ(ReadSocialToken(MakeSocialToken("ADA  van dam"))->userId, account.userId);
  EXPECT_NE(ReadSocialToken(MakeSocialToken("Ada"))->userId, account.userId);

  Restart();
  Open();
  EXPECT_TRUE(IsShown("text:Ada van Dam"));
}

TEST_F(SignIn, OutlastsASceneLoadAndCanBeCancelled) {
  Open();
  // The sheet is open while the scene is replaced. It must still be there to decline, and its
  // callback must still arrive.
  Stage::Load("BareCanvas");
  Answer(Decline);
  EXPECT_TRUE(result.isCancelled);
  EXPECT_FALSE(RunState<SocialNetwork>().IsLoggedIn());
}

class Buying : public StandInSdks {
 protected:
  BillingListener Listener() {
    return {.purchased = {RunOwner(), [this](const Purchase& purchase) { delivered.push_back(purchase); }},
            .purchaseFailed = {RunOwner(),
                               [this](const Purchase&, const std::string& why) { heard.push_back(why); }}};
  }
  void Initialize() {
    // The listener is handed over here too, because a purchase that was paid but not confirmed is
    // delivered again without a call to Buy.
    RunState<Billing>().Initialize({{"chips", "250,000 chips", "$4.99"}}, Listener());
    Wait(0.1);
  }
  void Buy(const std::string& productId) {
    RunState<Billing>().Buy(productId, Listener());
    Wait(1);
  }

  std::vector<Purchase> delivered;
};

TEST_F(Buying, DeliversAPurchaseAgainUntilItIsConfirmed) {
  Initialize();
  Buy("chips");
  Snap("purchase");
  EXPECT_TRUE(IsShown("text:No money is charged"));
  Answer(Accept);
  const Purchase first = delivered.at(0);
  EXPECT_TRUE(IsReceiptFor(first.receipt, "chips", first.transactionId));
  EXPECT_FALSE(IsReceiptFor(first.receipt, "boosts", first.transactionId));

  // Wiping the preferences before the restart shows that an open purchase does not depend on them.
  Preferences::RemoveAll();
  Restart();
  Initialize();
  Buy("chips");
  EXPECT_FALSE(IsShown(Accept));
  // Entry 1 comes from Initialize and entry 2 from Buy, which hands over the open purchase again
  // instead of showing the sheet. Both carry the first receipt, so nothing is bought twice.
  EXPECT_EQ(delivered.at(1).receipt, first.receipt);
  EXPECT_EQ(delivered.at(2).receipt, first.receipt);

  // Confirming ends the redelivery. Initialize then brings nothing, Buy asks again, and entry 3 is
  // a purchase with a new transaction.
  RunState<Billing>().Confirm(first);
  Restart();
  Initialize();
  Buy("chips");
  Answer(Accept);
  EXPECT_NE(delivered.at(3).transactionId, first.transactionId);
}

TEST_F(Buying, SaysWhyAPurchaseFailed) {
  Initialize();
  // The product gold is not in the catalogue and fails at once. The second request for chips fails
  // because the first still waits for its answer, and Decline then ends that first one. The last
  // Initialize must not deliver the cancelled purchase.
  Buy("gold");
  Buy("chips");
  Buy("chips");
  Answer(Decline);
  Initialize();
  EXPECT_THAT(heard, ElementsAre("ProductUnavailable", "PurchaseInProgress", "UserCancelled"));
  EXPECT_THAT(delivered, IsEmpty());
}

TEST_F(StandInSdks, TheVideoRewardsOnlyAViewToItsEnd) {
  RewardedVideo& video = RunState<RewardedVideo>();
  video.Closed.Add(Noting("closed"));
  video.Rewarded.Add({RunOwner(), [this](const VideoReward& reward) { heard.push_back(reward.type); }});
  const auto loadAndShow = [&] {
    video.Load("unit", "device");
    Until([&] { return video.IsLoaded(); }, "the video");
    video.Show();
  };

  // A view that is broken off gives no reward and uses the video up, so it has to be loaded again.
  loadAndShow();
  Answer(Decline);
  EXPECT_FALSE(video.IsLoaded());
  loadAndShow();
  Wait(2);
  Snap("video");
  // After 2 and 2.8 seconds the video is still running and only the earlier close has been heard.
  // Half a second later it has ended, and the reward comes before the close.
  Wait(2.8);
  EXPECT_THAT(heard, ElementsAre("closed"));
  Wait(0.5);
  EXPECT_THAT(heard, ElementsAre("closed", "boosts", "closed"));
}

class Notifying : public StandInSdks {
 protected:
  static LocalNotifications& Notifications() { return RunState<LocalNotifications>(); }
  static void ScheduleIn(double seconds, int id, int repeatSeconds = 0) {
    // The payload says 4 whatever the id is, so a test can tell whether the payload itself came
    // through.
    const Notification notification{.id = id,
                                    .title = fmt::format("🎁Bonus {} is Ready🎁", id),
                                    .message = "⚡Claim your FREE Chips NOW!⚡ Show your Skills!💰",
                                    .payload = {{"id", "4"}},
                                    .profile = "big_bonus"};
    Notifications().Schedule(notification, LocalNow().AddSeconds(seconds), repeatSeconds);
  }
};

TEST_F(Notifying, ShowsTheLatestOfWhatFellDueWhileTheGameWasClosed) {
  ScheduleIn(100, 1);
  ScheduleIn(200, 2);
  ScheduleIn(300, 3);
  // A negative delay gives a time that has already passed when it is scheduled.
  ScheduleIn(-1, 4);
  Notifications().Cancel(3);
  Skip(1000);
  Restart();

  // The listener goes in before Initialize, which brings up what fell due in the meantime. With 3
  // cancelled, 2 is the latest of the rest, so the click reports id 2 and payload 4.
  Notifications().Clicked.Add({RunOwner(), [this](const Notification& clicked) {
                                 heard = {std::to_string(clicked.id), clicked.payload.at("id")};
                               }});
  Notifications().Initialize();
  // Cancelling at this point must not take back the notification that is already on its way to the
  // screen.
  Notifications().Cancel(2);
  Wait(1);
  Snap("notification");
  Answer(Accept);
  EXPECT_THAT(heard, ElementsAre("2", "4"));
  EXPECT_THAT(Notifications().Scheduled(), IsEmpty());
}

TEST_F(Notifying, RepeatsLeavesByItselfAndStaysAwayWhenDisabled) {
  Notifications().Initialize();
  const DateTime start = LocalNow();
  ScheduleIn(10, 1, 100);
  Skip(250);
  UntilShown("text:Bonus 1", 2);
  // Due at 10 seconds and then every 100, it fell due at 10, 110 and 210. After 250 seconds the
  // next time is therefore 310.
  EXPECT_EQ(Notifications().Scheduled().at(0).localTime, start.AddSeconds(310));
  UntilGone("text:Bonus 1", 6);

  Notifications().SetEnabled(false);
  ScheduleIn(500, 2);
  // This passes the repeat at 310 while notifications are switched off, so no sheet may come up.
  Skip(100);
  Wait(3);
  EXPECT_FALSE(IsShown(Accept));
  EXPECT_EQ(Notifications().Scheduled().size(), 1);
}

TEST_F(StandInSdks, DamagedStateDoesNotKeepTheGameFromStarting) {
  // One file is valid JSON with text where an id should be a number, the other breaks off after
  // its first character. Both are written before Restart so that the new run meets them while
  // starting.
  WriteFile(DataFolder() / "sdk" / "notifications.json", R"({"schedule":[{"id":"x"}]})");
  WriteFile(DataFolder() / "sdk" / "purchases.json", "{");
  Restart();
  EXPECT_THAT(RunState<LocalNotifications>().Scheduled(), IsEmpty());
}

TEST_F(StandInSdks, EventsOfEveryServiceGoToOneFile) {
  const Json parameters = Json::Object({{"UserId", "7"}});
  RunState<Analytics>().CustomEvent("a", parameters);
  RunState<Attribution>().TrackEvent("b", parameters);
  RunState<SocialNetwork>().LogAppEvent("c", 1, parameters);

  // The file holds one JSON object per line. Trim removes a line break at the end, which would
  // otherwise leave an empty piece to parse.
  for (const std::string& line : Split(Trim(ReadFile(DataFolder() / "events.jsonl").value()), "\n")) {
    const Json event = Json::Parse(line);
    heard.push_back(event.StringOr("service") + " " + event.StringOr("name"));
    EXPECT_EQ(event["parameters"].StringOr("UserId"), "7");
  }
  EXPECT_THAT(heard, ElementsAre("analytics a", "attribution b", "social c"));
}

}  // namespace
}  // namespace platform
