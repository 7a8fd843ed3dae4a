// Buying chips and boosts by taps, and purchases that are cut off on their way and credited once all the
// same.
#include "core/config/service_settings.h"
#include "core/log/my_logger.h"
#include "core/scenes/scene_loader.h"
#include "core/session/lobby_services.h"
#include "core/session/player_prefs_names.h"
#include "core/session/player_stats.h"
#include "drive/lobby_steps.h"
#include "lobby/store/purchaser.h"
#include "platform/io/device.h"
#include "server/direct_network.h"
#include "server/services.h"
#include "support/journey.h"
#include "support/server_process.h"

namespace support {
namespace {

using namespace core;
using server::Fault;
using testing::ElementsAre;
using testing::HasSubstr;

// The text logged both for a cancelled purchase and for one that the server keeps failing. A test
// that provokes either announces it with ExpectError first.
constexpr auto Failed = "Failed to complete purchase!";
constexpr auto BigPackage = "kestrune.chips4";
// What BigPackage credits at the tier the tests start in; the store shows it as "800,000" on
// Package4. Balance checks add exactly this number, so the two constants have to change together.
constexpr int64_t BigPackageChips = 800'000;

// Starts each test in the lobby with 90,000 chips. The helpers let a test compare three views of
// one balance: the server's account, the client's PlayerStats and the text in the top bar.
class Store : public Journey {
 protected:
  void SetUp() override { StartInLobby(*this, {.chips = 90'000}); }

  // Read straight from the server's account, so it holds whatever the client believes at that
  // moment.
  int64_t ServerBalance() { return Services().FindAccount(PlayerStats::Id())->balance; }
  int ServerBoosts() { return Services().FindAccount(PlayerStats::Id())->boosts; }
  // The bar groups digits with commas, so "890,000" becomes 890000 before it is compared.
  int64_t ShownBalance() { return ParseInt64(ReplaceAll(TextOf("TB_Score"), ",", "")); }

  void OpenChipStore() {
    TapWhenUsable("op:LobbyAdditionalObjectsLoader.CreateStore");
    UntilUsable("op:StoreLogic.StoreClose");
  }
  // Taps the product, then the confirmation sheet, and returns without waiting for the server. The
  // caller has to wait for the popup it expects. With the default store, "kestrune.chips4" taps
  // "op:StoreLogic.StoreButtonClick(kestrune.chips4)"; the boost store needs its own handler name.
  void Buy(const std::string& product, const std::string& store = "StoreLogic.StoreButtonClick") {
    TapWhenUsable(fmt::format("op:{}({})", store, product));
    TapWhenUsable("B_ConfirmPurchase");
  }
  void Collect(const std::string& button = "B_Collect") {
    TapWhenUsable(button);
    // Callers compare balances right after this, so the pause gives the popup time to close and
    // the counters time to settle.
    Wait(3);
  }
  // The next start, and whatever the lobby shows of a purchase on its own.
  void ComeBack() {
    Restart();
    Until([] { return SceneLoader::IsInLobby(); }, "a lobby");
    // Which popup comes up, if any, depends on how the purchase was cut off, so this polls instead
    // of waiting for one. The 40 glances of 0.25 add up to 10 seconds, and each collect adds 3
    // more. A run in which nothing appears is no failure here.
    for (int glance = 0; glance < 40; ++glance) {
      Wait(0.25);
      if (IsUsable("B_Collect")) Collect();
      if (IsUsable("B_CollectBoosts")) Collect("B_CollectBoosts");
      // Comes after the collect checks, so that a completed purchase is collected before the store
      // is closed.
      if (IsUsable("op:StoreLogic.StoreClose")) Tap("op:StoreLogic.StoreClose");
    }
    SettleInLobby(*this);
  }
  // As the personal-offer popup buys: it sets the product and its offer, and then starts the purchaser.
  void BuyAsAnOffer(const std::string& product, int offer) {
    const Ref<Node> node = Node::Create("OfferPurchase", Find("AdditionalObjects"));
    // Kept inactive while the fields are filled in, so that the purchaser starts with its product
    // and offer already set. Adding it to an active node would let it start before they are there.
    node->SetActive(false);
    const Ref<Purchaser> purchaser = node->Add<Purchaser>();
    purchaser->StoreType = "PersonalOffer";
    purchaser->RetryToPurchaseProduct = product;
    purchaser->PersonalOfferId = offer;
    node->SetActive(true);
    TapWhenUsable("B_ConfirmPurchase");
    // Once this popup is up the purchase is being processed, so callers can look at the request or
    // the pending key next.
    UntilShown("ProcessingPopup");
  }
  // The newest request since the last ClearRequests. It throws when there is none, so a purchase
  // that was never sent ends the test with a clear message.
  Json LastPurchaseSent() {
    const auto sent = Network().RequestsTo("processPurchase");
    if (sent.empty()) throw DriveError("no purchase was sent");
    return Json::Parse(sent.back().body.value_or(""));
  }

  // The services that heard of the event, with its "Price" when it has one.
  std::vector<std::string> Tracked(const std::string& name) {
    std::vector<std::string> heard;
    // The file holds one JSON object per line. Trim takes off the final line break, which would
    // otherwise leave an empty last piece to parse.
    for (const std::string& line : Split(Trim(ReadFile(DataFolder() / "events.jsonl").value_or("")), "\n")) {
      const Json event = Json::Parse(line);
      if (event.StringOr("name") != name) continue;
      // An entry reads like "analytics 19.99". Repeats are kept, so a service that hears of the
      // same purchase twice shows up as an extra entry.
      heard.push_back(event.StringOr("service") + " " + event["parameters"].StringOr("Price"));
    }
    return heard;
  }

  // After a lobby visit that opens the store, the top bar and the server agree.
  void ExpectCreditedOnce(int64_t before) {
    // An exact sum catches both a lost and a doubled credit: from 90,000 the balance must be
    // 890,000, and 1,690,000 would mean two credits.
    EXPECT_EQ(ServerBalance(), before + BigPackageChips);
    EXPECT_EQ(PlayerStats::Current().Balance, ServerBalance());
    EXPECT_EQ(ShownBalance(), ServerBalance());
    // The key marks a purchase under way. If it stayed, the next start would take the purchase up
    // again.
    EXPECT_TRUE(Pref(PlayerPrefsNames::ProcessingUserPurchase).IsNull());
  }
};

TEST_F(Store, AChipPurchasePromotesTheTierAndReachesTheTopBar) {
  const int64_t before = ServerBalance();
  OpenChipStore();
  EXPECT_EQ(TextOf("TB_Title"), "CHIP STORE LEVEL 1");
  EXPECT_EQ(TextOf("TB_Tier"), "BRONZE x 1");
  EXPECT_EQ(TextOf("Package4/Chips"), "800,000");
  EXPECT_EQ(TextOf("Package4/BuyButton/Price"), "$19.99");
  // The ticket shows extra Blast turns, and no promotion is set up here; StoreInBlast covers the
  // opposite case.
  EXPECT_FALSE(IsShown("Package4/Ticket"));
  Wait(1);
  Snap("chip-store");

  Buy(BigPackage);
  UntilShown("CompletedPopup");
  EXPECT_EQ(TextOf("CompletedPopup/Chips"), MyLogger::FormatNumPrizePool(BigPackageChips));
  EXPECT_THAT(TextOf("TierMessage"), HasSubstr("SILVER"));
  Wait(1);
  Snap("tier-promotion");
  Collect();
  EXPECT_EQ(PlayerStats::Current().Tier.Name, "Silver");
  // Each of the three services must hear of the purchase once, at the dollar price. The order in
  // which they are told doesn't matter.
  EXPECT_THAT(Tracked("purchaseSuccess"),
              testing::UnorderedElementsAre("analytics 19.99", "social 19.99", "attribution 19.99"));
  EXPECT_THAT(Tracked("D0_Purchase"), testing::SizeIs(3));
  // Collecting closes the store as well, which is why the test has to open it again below.
  EXPECT_FALSE(IsShown("Package1"));
  ExpectCreditedOnce(before);

  // The store opens again in the same visit, at the new tier.
  OpenChipStore();
  EXPECT_EQ(TextOf("TB_Tier"), "SILVER x 1.5");
  Tap("op:StoreLogic.StoreClose");
  UntilGone("Package1");
}

// Uses a client of its own instead of the fixture, because it needs a level 5 player.
TEST(StoreInBlast, PackagesShowTheirBlastTurnsAndAPurchaseKeepsThem) {
  Client client;
  StartInLobby(client, {.level = 5, .chips = 90'000});
  // The store is opened only when the promotion is running, so that its packages come with their
  // tickets.
  client.Until([] { return RunState<BlastService>().IsBlastPromotionActive(); }, "the Blast promotion");
  client.TapWhenUsable("op:LobbyAdditionalObjectsLoader.CreateStore");
  client.UntilUsable("op:StoreLogic.StoreClose");
  // A package without extra turns hides its ticket; it doesn't show "+0".
  EXPECT_FALSE(client.IsShown("Package1/Ticket"));
  EXPECT_EQ(client.TextOf("Package2/Ticket/Text"), "+1");
  EXPECT_EQ(client.TextOf("Package6/Ticket/Text"), "+8");
  client.Wait(1);
  client.Snap("chip-store-in-blast");

  // Taken before the purchase, since the player may already own turns. The check below looks for
  // the 2 that this package adds.
  const int64_t turns = Preferences::GetInt64(PlayerPrefsNames::BlastExtraTurns);
  client.TapWhenUsable("op:StoreLogic.StoreButtonClick(kestrune.chips3)");
  client.TapWhenUsable("B_ConfirmPurchase");
  client.TapWhenUsable("B_Collect");
  client.Wait(2);
  EXPECT_EQ(Preferences::GetInt64(PlayerPrefsNames::BlastExtraTurns), turns + 2);
}

TEST(StoreOverHttp, APurchaseIsCreditedOnceAndOutlastsARestart) {
  // Declared before the client, so it is destroyed after it and the server is there for the
  // client's whole life.
  const ServerProcess server;
  Client client({.isEditor = true, .servicesUrl = server.Url()});
  SignUp(client, "Ada");
  SettleInLobby(client);
  // This server runs in another process, so the test can't look into its accounts and relies on
  // the balance the client holds.
  const double before = PlayerStats::Current().Balance;
  client.TapWhenUsable("op:LobbyAdditionalObjectsLoader.CreateStore");
  client.TapWhenUsable("op:StoreLogic.StoreButtonClick(kestrune.chips1)");
  client.TapWhenUsable("B_ConfirmPurchase");
  client.TapWhenUsable("B_Collect");
  EXPECT_EQ(PlayerStats::Current().Balance, before + 50'000);

  client.Restart();
  SettleInLobby(client);
  // After the restart a purchase delivered and credited again would show as before + 100,000.
  EXPECT_EQ(PlayerStats::Current().Balance, before + 50'000);
  EXPECT_TRUE(client.Pref(PlayerPrefsNames::ProcessingUserPurchase).IsNull());
}

TEST_F(Store, AProductAskedForByABannerIsBoughtOnceTheStoreIsOpen) {
  // The product comes first, then a comma and a number. Opening the store uses the key up, so a
  // later visit doesn't start the purchase again.
  Preferences::SetString(PlayerPrefsNames::OpenSpecificProduct, "kestrune.chips2,5");
  OpenChipStore();
  EXPECT_TRUE(Pref(PlayerPrefsNames::OpenSpecificProduct).IsNull());
  // The store becomes usable first and the sheet follows by itself, without a tap on the package.
  EXPECT_FALSE(IsShown("B_ConfirmPurchase"));
  UntilShown("B_ConfirmPurchase", 2);
  EXPECT_EQ(TextOf("ProductPrice"), "$4.99");
  TapWhenUsable("B_ConfirmPurchase");
  UntilShown("CompletedPopup");
  Collect();
}

TEST_F(Store, AFailedStoreReplyLeavesTheLobbyUncoveredAndTheStoreOpensLater) {
  for (const char* endpoint : {"getStoreData", "getBoostStoreData"}) {
    // The status is a success but the body is a JSON null, so the request goes through and still
    // brings no store. Each script is used up by one request, which is why the second opening
    // works.
    Network().Script(endpoint, Fault::Answer(200, "null"));
  }
  Tap("op:LobbyAdditionalObjectsLoader.CreateStore");
  UntilGone("Loader(Clone)", 5);
  EXPECT_FALSE(IsShown("Package1"));
  OpenChipStore();
  Tap("op:StoreLogic.StoreClose");

  Tap("op:LobbyLogic.GoToBingo");
  UntilScene("BingoLobby");
  SettleInLobby(*this);
  Tap("op:LobbyAdditionalObjectsLoader.CreateBoostStore");
  UntilGone("Loader(Clone)", 5);
  EXPECT_FALSE(IsShown("Package1"));
  TapWhenUsable("op:LobbyAdditionalObjectsLoader.CreateBoostStore");
  UntilUsable("op:BoostStoreLogic.StoreClose");
}

TEST_F(Store, AStoreRequestThatIsGivenUpLeavesTheLobbyUncovered) {
  AllowError("getStoreData");
  // Three failures use up the tries of one opening, so the request is given up and the next
  // opening gets a real answer. The wait below is longer than in the test above because the tries
  // take time.
  Network().Script("getStoreData", Fault::Answer(503), 3);
  Tap("op:LobbyAdditionalObjectsLoader.CreateStore");
  UntilGone("Loader(Clone)", 15);
  EXPECT_FALSE(IsShown("Package1"));
  OpenChipStore();
}

TEST_F(Store, ACancelledPurchaseCreditsNothingAndTheStoreGoesOn) {
  // Cancelling is logged with the same text as a failed purchase.
  ExpectError(Failed);
  const int64_t before = ServerBalance();
  OpenChipStore();
  TapWhenUsable("op:StoreLogic.StoreButtonClick(kestrune.chips1)");
  TapWhenUsable("B_CancelPurchase");
  UntilGone("Loader(Clone)");
  EXPECT_EQ(ServerBalance(), before);
  EXPECT_FALSE(IsShown("CompletedPopup"));

  // Buys the very product that was cancelled, to show that the cancelled attempt left nothing
  // behind that blocks or doubles it.
  Buy("kestrune.chips1");
  UntilShown("CompletedPopup");
  Collect();
  EXPECT_EQ(ServerBalance(), before + 50'000);
}

TEST_F(Store, ABoostPurchaseAddsTheBoostsWhenItsPopupCloses) {
  Tap("op:LobbyLogic.GoToBingo");
  UntilScene("BingoLobby");
  SettleInLobby(*this);
  const int before = PlayerStats::BingoBoosts();
  TapWhenUsable("op:LobbyAdditionalObjectsLoader.CreateBoostStore");
  UntilUsable("op:BoostStoreLogic.StoreClose");
  UntilShown("MockBoostBar");
  EXPECT_EQ(TextOf("Package1/BoostCount"), "x20");
  Wait(1);
  Snap("boost-store");

  Buy("kestrune.boosts1", "BoostStoreLogic.BoostStoreButtonClick");
  UntilShown("BoostCompletedPopup");
  Wait(1);
  Snap("boost-purchase");
  // The server has credited the 20 boosts already, while the client still shows the old count. It
  // adds them when the popup is collected, so the two differ until then.
  EXPECT_EQ(PlayerStats::BingoBoosts(), before);
  EXPECT_EQ(ServerBoosts(), before + 20);
  Collect("B_CollectBoosts");
  EXPECT_EQ(PlayerStats::BingoBoosts(), before + 20);
  EXPECT_EQ(TextOf("TB_Boosts"), std::to_string(before + 20));
  EXPECT_FALSE(IsShown("MockBoostBar"));

  TapWhenUsable("op:LobbyAdditionalObjectsLoader.CreateBoostStore");
  UntilUsable("op:BoostStoreLogic.StoreClose");
  EXPECT_EQ(TextOf("MockBoostBar/TB_Boosts"), std::to_string(before + 20));
  Tap("op:BoostStoreLogic.StoreClose");
  UntilGone("Package3");
  UntilGone("MockBoostBar");
}

TEST_F(Store, FiveVideosGiveABoostEachAndTheSixthWaitsTenMinutes) {
  Tap("op:LobbyLogic.GoToBingo");
  UntilScene("BingoLobby");
  SettleInLobby(*this);
  const int before = PlayerStats::BingoBoosts();
  TapWhenUsable("op:LobbyAdditionalObjectsLoader.CreateBoostStore");
  // The argument is the number of videos watched before this one. The count must still be before +
  // watched while the reward is on screen, and one more after it is collected: for the third
  // video, before + 2 and then before + 3.
  const auto watch = [&](int watched) {
    TapWhenUsable("B_WatchVideo");
    UntilShown("B_CollectAdBonus", 10);
    if (watched == 0) {
      Wait(1);
      Snap("video-reward");
    }
    EXPECT_EQ(TextOf("Content/Amount"), "1");
    EXPECT_EQ(PlayerStats::BingoBoosts(), before + watched);
    TapWhenUsable("B_CollectAdBonus");
    UntilGone("B_CollectAdBonus");
    Wait(1);
    EXPECT_EQ(PlayerStats::BingoBoosts(), before + watched + 1);
  };
  for (int watched = 0; watched < 5; ++watched) watch(watched);
  EXPECT_EQ(ServerBoosts(), before + 5);
  // The views are kept in one string with this separator between them, so five views split into
  // five pieces.
  EXPECT_EQ(Split(Pref(PlayerPrefsNames::LastWatchedRewardedAds).AsString(), "*%$#").size(), 5);

  Wait(2);
  EXPECT_FALSE(IsUsable("B_WatchVideo"));
  Snap("sixth-video-refused");
  Tap("op:BoostStoreLogic.StoreClose");
  // Moves past the ten minutes without waiting for them. The store is closed first and opened
  // afresh, and the sixth video is then offered.
  Skip(10 * 60);
  Wait(1);
  TapWhenUsable("op:LobbyAdditionalObjectsLoader.CreateBoostStore");
  watch(5);
  EXPECT_EQ(ServerBoosts(), before + 6);
}

TEST_F(Store, AVideoWhoseCollectFailsCountsNoViewAndGoesBackThroughTheSplash) {
  Tap("op:LobbyLogic.GoToBingo");
  UntilScene("BingoLobby");
  SettleInLobby(*this);
  const int before = PlayerStats::BingoBoosts();
  TapWhenUsable("op:LobbyAdditionalObjectsLoader.CreateBoostStore");
  // A success status with no body: the request arrives, but there is no reward in the reply to
  // read.
  Network().Script("collectAdBonus", Fault::Answer(200));
  TapWhenUsable("B_WatchVideo");
  UntilScene("SplashBingo", 15);
  // The view is recorded only when its reward is collected, so a failed collect doesn't use up one
  // of the five.
  EXPECT_TRUE(Pref(PlayerPrefsNames::LastWatchedRewardedAds).IsNull());
  SettleInLobby(*this);
  EXPECT_EQ(PlayerStats::BingoBoosts(), before);
  EXPECT_EQ(ServerBoosts(), before);
}

// A purchase left pending for a product that the store no longer sells is set aside with nothing credited,
// and is not delivered again.
TEST_F(Store, APendingPurchaseOfAProductNoLongerSoldIsSetAside) {
  ExpectError("Unrecognized product");
  const int64_t before = ServerBalance();
  // The reply never comes, so the purchase is still pending when the game restarts.
  Network().Script("processPurchase", Fault::Hang());
  OpenChipStore();
  Buy(BigPackage);
  UntilShown("ProcessingPopup");

  // With the stored version at 0 the client asks for the store's configuration again, and so
  // receives the list edited below.
  Preferences::SetInt("storeConfigVersion", 0);
  Network().Script("data/store", Fault::EditJson([](Json& reply) {
                     Json kept = Json::Array();
                     // Copies every product except the one that was bought, so the rest of the
                     // store goes on working.
                     for (const Json& item : reply["val"].Items()) {
                       if (item["googleId"].AsString() != BigPackage) kept.Add(item);
                     }
                     reply.Set("val", kept);
                   }));
  // Forgets the first attempt, so that the checks below see only what is sent after the restart.
  Network().ClearRequests();
  ComeBack();
  EXPECT_TRUE(Network().RequestsTo("processPurchase").empty());
  EXPECT_TRUE(Pref(PlayerPrefsNames::ProcessingUserPurchase).IsNull());
  EXPECT_EQ(ServerBalance(), before);

  ComeBack();
  OpenChipStore();
  Wait(1);
  EXPECT_TRUE(Network().RequestsTo("processPurchase").empty());
  // Counts over both returns. A purchase that was delivered again on the second one would log the
  // error twice.
  EXPECT_EQ(std::ranges::count_if(Errors(),
                                  [](const ErrorRecord& error) {
                                    return error.details.find("Unrecognized product") != std::string::npos;
                                  }),
            1);
}

TEST_F(Store, AnOffersNumberGoesOnlyWithItsOwnProduct) {
  Network().Script("processPurchase", Fault::Hang());
  BuyAsAnOffer("kestrune.offer", 7);
  // Product and offer are stored as a pair, which lets the number find its way back to the right
  // product after a restart.
  EXPECT_EQ(Pref(PlayerPrefsNames::ProcessingUserPurchase), "kestrune.offer,7");

  // Delivered again after a restart, it is still the offer's.
  Network().ClearRequests();
  ComeBack();
  EXPECT_EQ(LastPurchaseSent()["packageId"], "kestrune.offer");
  EXPECT_EQ(LastPurchaseSent()["personalOfferId"], 7);
  EXPECT_EQ(LastPurchaseSent()["source"], "PersonalOffer");

  // A key left behind names another product, and another offer.
  Preferences::SetString(PlayerPrefsNames::ProcessingUserPurchase, "kestrune.offer,7");
  // The stored key says offer 7, but for another product. The request must carry 3, the number
  // given to this purchaser.
  BuyAsAnOffer("kestrune.blastoffer", 3);
  EXPECT_EQ(LastPurchaseSent()["personalOfferId"], 3);
  UntilShown("CompletedPopup");
  Collect();
}

TEST_F(Store, AnOffersPurchaseThatTheServerFailsKeepsItsNumberForTheNextStart) {
  ExpectError(Failed);
  AllowError("processPurchase");
  // Four failures outlast the request's own retries, so the purchase ends in the failure popup.
  // The next start then meets a server that works.
  Network().Script("processPurchase", Fault::Answer(500), 4);
  BuyAsAnOffer("kestrune.offer", 7);
  // The popup's own way to the support page.
  TapWhenUsable("op:StorePopups.OpenSupport");
  EXPECT_THAT(Device::OpenedLinks(), ElementsAre(ServiceSettings::Current().supportUrl));
  TapWhenUsable("B_FailOk");
  // Closing the failure popup must not clear the key, because the redelivery below takes the
  // offer's number from it.
  EXPECT_EQ(Pref(PlayerPrefsNames::ProcessingUserPurchase), "kestrune.offer,7");

  Network().ClearRequests();
  ComeBack();
  EXPECT_EQ(LastPurchaseSent()["packageId"], "kestrune.offer");
  EXPECT_EQ(LastPurchaseSent()["personalOfferId"], 7);
  EXPECT_TRUE(Pref(PlayerPrefsNames::ProcessingUserPurchase).IsNull());
}

TEST_F(Store, APurchaseDeliveredAgainToASecondPurchaserIsCountedOnce) {
  const int64_t before = ServerBalance();
  OpenChipStore();
  Network().Script("processPurchase", Fault::Hang());
  Buy(BigPackage);
  UntilShown("ProcessingPopup");

  // At the next start the store takes the purchase up, and an offer's purchaser starts while it waits.
  Network().Script("processPurchase", Fault::Delay(3));
  // ComeBack would collect the popup by itself; this test has to step in while the purchase is
  // still being processed.
  Restart();
  Until([] { return SceneLoader::IsInLobby(); }, "a lobby");
  UntilShown("ProcessingPopup");
  // The store's own request is already out at this point, so anything recorded from here on would
  // come from the second purchaser.
  Network().ClearRequests();
  const Ref<Node> node = Node::Create("OfferPurchase", Find("AdditionalObjects"));
  // It gets no product, so it has nothing of its own to buy and could only take up the pending
  // purchase.
  node->Add<Purchaser>()->StoreType = "PersonalOffer";
  UntilShown("CompletedPopup");
  Collect();
  Wait(3);
  EXPECT_THAT(Network().RequestsTo("processPurchase"), testing::IsEmpty());
  EXPECT_EQ(ServerBalance(), before + BigPackageChips);
  EXPECT_EQ(PlayerStats::Current().Balance, ServerBalance());
}

TEST_F(Store, BoostsDeliveredAgainToTheChipStoreAreShownAndAddedAsBoosts) {
  Tap("op:LobbyLogic.GoToBingo");
  UntilScene("BingoLobby");
  SettleInLobby(*this);
  const int before = ServerBoosts();
  TapWhenUsable("op:LobbyAdditionalObjectsLoader.CreateBoostStore");
  // Scripted after the boost store is open and before the tap, so that it catches this purchase.
  Network().Script("processPurchase", Fault::Hang());
  Buy("kestrune.boosts2", "BoostStoreLogic.BoostStoreButtonClick");
  UntilShown("ProcessingPopup");

  Restart();
  Until([] { return SceneLoader::IsInLobby(); }, "a lobby");
  // The restart leads to the main lobby, where the chip store takes the purchase up. The popup has
  // to follow the product and not the store that delivers it.
  UntilShown("BoostCompletedPopup");
  EXPECT_EQ(TextOf("BoostCompletedPopup/Boosts"), "60");
  Collect("B_CollectBoosts");
  EXPECT_EQ(ServerBoosts(), before + 60);
  EXPECT_EQ(PlayerStats::BingoBoosts(), before + 60);
}

TEST_F(Store, ChipsDeliveredAgainToTheBoostStoreAreShownAsChips) {
  ExpectError(Failed);
  AllowError("processPurchase");
  const int64_t before = ServerBalance();
  OpenChipStore();
  Network().Script("processPurchase", Fault::Answer(500), 4);
  Buy(BigPackage);
  TapWhenUsable("B_FailOk");
  Tap("op:StoreLogic.StoreClose");

  // With no pending key, the chip store stays shut; the boost store is the first to take the purchase up.
  Tap("op:LobbyLogic.GoToBingo");
  UntilScene("BingoLobby");
  SettleInLobby(*this);
  TapWhenUsable("op:LobbyAdditionalObjectsLoader.CreateBoostStore");
  // No product is tapped here; opening the boost store is enough to have the earlier purchase
  // delivered.
  UntilShown("CompletedPopup");
  EXPECT_FALSE(IsShown("BoostCompletedPopup"));
  EXPECT_EQ(TextOf("CompletedPopup/Chips"), MyLogger::FormatNumPrizePool(BigPackageChips));
  Wait(1);
  Snap("chips-in-the-boost-store");
  Collect();
  EXPECT_EQ(ServerBalance(), before + BigPackageChips);
  EXPECT_EQ(PlayerStats::Current().Balance, ServerBalance());
}

// A purchase cut off at one of its steps, and what the player does about it.
struct CutOff {
  // Ends up in the test's name and in the name of its snapshot.
  const char* name;
  // Ready for the tap on the sheet's buy button.
  std::function<void(server::DirectNetwork&)> fault;
  // The game ends while the server is asked, in place of a failed reply.
  bool endsProcess = false;
  // The failure popup is expected. With neither flag set the game must recover within the same
  // visit and reach CompletedPopup. The cases below fill these members by position, so their order
  // matters.
  bool fails = false;
};

class CutOffPurchase : public Store, public testing::WithParamInterface<CutOff> {};

// Runs one purchase into the fault, restarts, visits the store, and then expects exactly one
// credit. Where the credit is collected differs from case to case, so the steps after the restart
// collect only if there is something to collect.
TEST_P(CutOffPurchase, IsCreditedOnceByTheNextVisitToTheStore) {
  const CutOff& cut = GetParam();
  if (cut.fails) {
    ExpectError(Failed);
    // The request engine's own record of a server that keeps failing.
    AllowError("processPurchase");
  }
  const int64_t before = ServerBalance();
  OpenChipStore();
  TapWhenUsable(fmt::format("op:StoreLogic.StoreButtonClick({})", BigPackage));
  // Set when the sheet is already open, so that the fault meets this purchase's request.
  cut.fault(Network());
  TapWhenUsable("B_ConfirmPurchase");

  if (cut.endsProcess) {
    UntilShown("ProcessingPopup");
    // Leaves the request time to reach the server before the restart, which the case that ends
    // after the credit depends on.
    Wait(0.5);
  } else if (cut.fails) {
    UntilUsable("B_FailOk");
    Wait(1);
    Snap(std::string("purchase-") + cut.name);
    TapWhenUsable("B_FailOk");
    // Only the client's figure is checked. When the reply is spoiled on its way back, the server
    // may have credited the chips already.
    EXPECT_EQ(PlayerStats::Current().Balance, before);
  } else {
    UntilShown("CompletedPopup");
    Collect();
  }
  ComeBack();
  OpenChipStore();
  Wait(3);
  if (IsUsable("B_Collect")) Collect();
  if (IsUsable("op:StoreLogic.StoreClose")) Tap("op:StoreLogic.StoreClose");
  Wait(3);
  ExpectCreditedOnce(before);

  // Nothing is left for billing to deliver.
  Network().ClearRequests();
  // One more visit, with the record cleared, must send no purchase at all.
  OpenChipStore();
  Wait(3);
  EXPECT_THAT(Network().RequestsTo("processPurchase"), testing::IsEmpty());
  EXPECT_EQ(ServerBalance(), before + BigPackageChips);
}

// The faults differ in what the server knows: with Hang it never hears of the purchase, and with
// LostReply it credits the chips but the client isn't told.
INSTANTIATE_TEST_SUITE_P(
    AtEachStep, CutOffPurchase,
    testing::Values(
        CutOff{"EndBeforeTheServerHears",
               [](auto& network) { network.Script("processPurchase", Fault::Hang()); }, true},
        CutOff{"EndAfterTheServerCredits",
               [](auto& network) { network.Script("processPurchase", Fault::LostReply()); }, true},
        CutOff{"LoseTheReply", [](auto& network) { network.Script("processPurchase", Fault::LostReply()); }},
        CutOff{"AnswerWithAnError",
               [](auto& network) { network.Script("processPurchase", Fault::Answer(500), 4); }, false, true},
        CutOff{"AnswerUnreadably",
               [](auto& network) {
                 // The status is left alone and only the body and its type change, so the failure
                 // comes from reading the reply.
                 network.Script("processPurchase", Fault::Edit([](server::Reply& reply) {
                                  reply.body = "<html>Bad gateway</html>";
                                  reply.contentType = "text/html";
                                }));
               },
               false, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace support
