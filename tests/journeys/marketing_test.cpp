// Banners, in-app popups and personal offers, as the stand-in announces them in the user data.
#include "core/assets/assets_manager.h"
#include "core/session/player_prefs_names.h"
#include "core/session/player_stats.h"
#include "drive/lobby_steps.h"
#include "lobby/marketing/banner_actions.h"
#include "lobby/marketing/circular_menu.h"
#include "lobby/marketing/in_app_popup.h"
#include "lobby/marketing/personal_offer_popup.h"
#include "platform/io/device.h"
#include "server/direct_network.h"
#include "server/services.h"
#include "support/journey.h"

namespace support {
namespace {

using namespace core;
using namespace lobby;
using server::Fault;
using testing::ElementsAre;

// Plays the lobby's marketing from sign-up to purchase: in-app popups come first, then a personal
// offer, with banners placed along the row of rooms. StartWithMarketing prepares the account on
// the server and restarts, so that the client reads it at login. Few chips bring the offer out,
// while tests of other things grant 900000 to keep it away. Most checks compare what the client
// shows with its preferences and with the balance and tracking records on the server.
constexpr auto CloseInApp = "op:InAppPopup.Close(true)";
constexpr auto CloseOffer = "op:PersonalOfferPopup.Close";
constexpr auto BuyOffer = "op:PersonalOfferPopup.Buy";
// Below the stand-in's line for its chips offer.
constexpr auto FewChips = "5000";

class Marketing : public Journey {
 protected:
  // A player who has finished the tutorials, at the first lobby that may show them marketing.
  void StartWithMarketing(const std::string& chips = FewChips) {
    // The account must exist before anything can be granted to its id, and the restart makes the
    // client load the grants. It stops at the scene and does not settle, so the popups are still
    // there for the test to meet.
    SignUp(*this);
    Services().Grant(PlayerStats::Id(), "tutorials");
    Services().Grant(PlayerStats::Id(), "chips", chips);
    Restart();
    UntilScene("MainMenu");
  }

  // The in-app popup that is open and not on its way out.
  static Ref<InAppPopup> ShownInApp() {
    // A closing popup can still be a child of the container, but it no longer takes touches, so it
    // is passed over. The result is empty when none is open; the container itself must be in the
    // scene.
    for (const Ref<Node>& node : Find("InAppsContainer")->Children()) {
      const Ref<InAppPopup> popup = node->Get<InAppPopup>();
      if (popup && node->TakesTouches()) return popup;
    }
    return {};
  }

  int64_t ServerBalance() { return Services().FindAccount(PlayerStats::Id())->balance; }

  // Reads the server's records, not the client's, so a test sees what was really reported. An
  // account without tracking gives an empty list.
  std::vector<Json> Tracking() {
    return Services().FindAccount(PlayerStats::Id())->Section("offers").ItemsOrNone("tracking");
  }

  std::vector<std::string> TrackedTypes() {
    std::vector<std::string> types;
    for (const Json& record : Tracking()) types.push_back(record["type"].AsString());
    return types;
  }
};

TEST_F(Marketing, ThreeInAppPopupsShowInOrderAndThenAnOffer) {
  StartWithMarketing();
  std::vector<int> shown;
  for (const char* title : {"WELCOME TO", "CHIP SALE!", "BINGO NIGHT"}) {
    UntilUsable(CloseInApp);
    Wait(0.6);
    EXPECT_TRUE(IsShown(std::string("text:") + title)) << title;
    shown.push_back(ShownInApp()->InAppId);
    Snap(fmt::format("inapp-{}", shown.size()));
    // The offer waits for the whole queue, so it must stay hidden during each of the three popups.
    EXPECT_FALSE(IsShown(BuyOffer)) << "an offer came before the popups had ended";
    Tap(CloseInApp);
  }
  EXPECT_THAT(shown, ElementsAre(31, 32, 33));

  UntilUsable(BuyOffer);
  Wait(0.5);
  Snap("offer");
  EXPECT_EQ(TextOf("Coins"), "240,000 CHIPS");
  EXPECT_EQ(TextOf("B_Buy"), "ONLY $2.99");
  EXPECT_TRUE(IsShown("text:DOUBLE XP"));
  EXPECT_FALSE(IsShown(CloseInApp));
  // Showing a popup leaves a preference named after its id, such as inapp31.
  for (int id : {31, 32, 33}) EXPECT_FALSE(Pref(fmt::format("inapp{}", id)).IsNull()) << id;

  const std::vector<Json> tracking = Tracking();
  // Stops the test here when the count is wrong, since the lines below index the first record.
  ASSERT_EQ(tracking.size(), 1u);
  EXPECT_EQ(tracking[0]["type"].AsString(), "Impression");
  EXPECT_EQ(tracking[0]["origin"].AsString(), "Lobby");
  EXPECT_EQ(tracking[0]["personalOfferId"].AsInt(), 41);
  EXPECT_EQ(tracking[0]["promotionId"].AsInt(), 2);
  // The balance is still the 5000 granted at the start, as nothing has been bought or played.
  EXPECT_EQ(tracking[0]["balance"].AsInt(), 5000);
}

TEST_F(Marketing, TheWelcomeShowsItsTextOnTwoLinesAndOnlyOnce) {
  StartWithMarketing();
  UntilUsable(CloseInApp);
  EXPECT_EQ(TextOf("CustomText"), "Your seat is ready.\nGood luck at the tables!");
  SettleInLobby(*this);
  Restart();
  UntilScene("MainMenu");
  UntilUsable(CloseInApp);
  // The welcome led the first run. Now the chip sale leads, so the welcome was dropped for good
  // while the other returned.
  EXPECT_TRUE(IsShown("text:CHIP SALE!")) << "the popup of each session comes again";
  EXPECT_FALSE(IsShown("text:WELCOME TO"));
}

// Art that is damaged on the device leaves no dimming over the lobby: it is dropped, and downloaded again for
// the next session.
TEST_F(Marketing, ADamagedPopupLeavesNothingOverTheLobbyAndIsDownloadedAgain) {
  StartWithMarketing();
  SettleInLobby(*this);
  const FilePath art = AssetsManager::AssetsFolderPath() / "marketing" / "inapps_chipsale";
  ExpectError("In-app art cannot be shown");
  // The file is spoiled as part of the restart, so the new run meets damaged art that the previous
  // run had downloaded whole.
  Restart([&] { SpoilEntry(art, "prefab.xml"); });
  UntilScene("MainMenu");
  SettleInLobby(*this);
  EXPECT_FALSE(Find<Image>("InAppsContainer/Overlay")->IsEnabled());
  // The damaged file must be deleted; were it kept, the next run would find it again instead of
  // downloading it.
  EXPECT_FALSE(FileSize(art));

  Restart();
  UntilScene("MainMenu");
  UntilUsable(CloseInApp);
  EXPECT_TRUE(IsShown("text:CHIP SALE!"));
}

TEST_F(Marketing, EachLobbyShowsThePopupsOfItsOwnSideAndAPopupMayEndTheQueue) {
  StartWithMarketing("900000");
  SettleInLobby(*this);
  // Popup 51 belongs to the card lobby and 52 to Bingo, while 53 names no place and suits both.
  // The card lobby therefore shows 51 and then 53, skipping 52 although its priority is higher
  // than that of 53.
  Network().Script("getUserData", Fault::EditJson([](Json& reply) {
                     reply.Set("inApps", Json::ParseValue(R"([
                         {"id": 51, "assetBundle": "welcome", "showType": "session", "priority": 9, "showLocation": "poker"},
                         {"id": 52, "assetBundle": "chipsale", "showType": "session", "priority": 5, "showLocation": "Bingo"},
                         {"id": 53, "assetBundle": "bingonight", "showType": "session", "priority": 1, "transparency": 0}])"));
                   }));
  Restart();
  UntilScene("MainMenu");
  std::vector<int> shown;
  for (int i = 0; i < 2; ++i) {
    UntilUsable(CloseInApp);
    Wait(0.6);
    shown.push_back(ShownInApp()->InAppId);
    if (shown.back() == 53) {
      EXPECT_EQ(Find<Image>("InAppsContainer/Overlay")->GetColor().a, 0) << "a clear dimming";
    }
    Tap(CloseInApp);
  }
  EXPECT_THAT(shown, ElementsAre(51, 53));
  Wait(1);
  EXPECT_FALSE(IsShown(CloseInApp));

  // The switch to Bingo takes them all again, as a new session; the lobby's own comes first.
  Preferences::SetInt(PlayerPrefsNames::BingoIsSeenLobbyTutorial, 1);
  Tap("op:LobbyLogic.GoToBingo");
  UntilScene("BingoLobby");
  UntilUsable(CloseInApp);
  Wait(0.6);
  EXPECT_EQ(ShownInApp()->InAppId, 52);
  const double dimming = Find<Image>("InAppsContainer/Overlay")->GetColor().a;
  // This popup gives no transparency of its own and gets 200 of 255, about 0.78, unlike popup 53
  // with its explicit zero.
  EXPECT_NEAR(dimming, 200.0 / 255, 0.01);
  // Closing with false follows the popup's action, here to the store. Popup 53 is still waiting at
  // this point and must not come up once the queue has been ended.
  Tap("op:InAppPopup.Close(false)");
  UntilUsable("op:StoreLogic.StoreClose");
  Wait(1);
  EXPECT_FALSE(IsShown(CloseInApp)) << "the popup ended the queue";
  EXPECT_FALSE(Find<Image>("InAppsContainer/Overlay")->IsEnabled());
}

TEST_F(Marketing, ALobbyShowsAtMostThreePopupsByPriority) {
  StartWithMarketing("900000");
  SettleInLobby(*this);
  // Sorted by priority the order is 62 with 9, 63 with 5 and 64 with 3. Popup 61 with 1 comes
  // fourth and falls outside the limit, although it stands first in the list.
  Network().Script("getUserData", Fault::EditJson([](Json& reply) {
                     reply.Set("inApps", Json::ParseValue(R"([
                         {"id": 61, "assetBundle": "welcome", "showType": "session", "priority": 1},
                         {"id": 62, "assetBundle": "chipsale", "showType": "session", "priority": 9},
                         {"id": 63, "assetBundle": "bingonight", "showType": "session", "priority": 5},
                         {"id": 64, "assetBundle": "welcome", "showType": "session", "priority": 3}])"));
                   }));
  Restart();
  UntilScene("MainMenu");
  std::vector<int> shown;
  for (int i = 0; i < 3; ++i) {
    UntilUsable(CloseInApp);
    Wait(0.6);
    shown.push_back(ShownInApp()->InAppId);
    Tap(CloseInApp);
  }
  EXPECT_THAT(shown, ElementsAre(62, 63, 64));
  Wait(2);
  EXPECT_FALSE(IsShown(CloseInApp));
  // A popup that was left out must not be marked as shown.
  EXPECT_TRUE(Pref("inapp61").IsNull());
}

TEST_F(Marketing, AnOfferLivesItsCycleAcrossRestarts) {
  StartWithMarketing();
  SettleInLobby(*this);
  // Kept to tell the cycles apart: the same expiry means the same countdown, a different one means
  // a new cycle. The number in the key is the offer's id.
  const Json expireAt = Pref("PO41ExpireAt");
  ASSERT_FALSE(expireAt.IsNull());

  // Its countdown goes on in the next run.
  Restart();
  SettleInLobby(*this);
  EXPECT_EQ(Pref("PO41ExpireAt"), expireAt);
  EXPECT_EQ(Pref("PO41Impression").AsInt(), 2);

  // Once it and the pauses after it are over, a second cycle begins.
  Skip(7 * 3600);
  Restart();
  UntilScene("MainMenu");
  SettleInLobby(*this);
  EXPECT_NE(Pref("PO41ExpireAt"), expireAt);
  // A new cycle raises the session to 2 and starts its impressions again at 1.
  EXPECT_EQ(Pref("PO41Session").AsInt(), 2);
  EXPECT_EQ(Pref("PO41Impression").AsInt(), 1);

  EXPECT_THAT(TrackedTypes(), ElementsAre("Impression", "Impression", "Impression"));
  std::vector<int> sessions, impressions;
  for (const Json& record : Tracking()) {
    sessions.push_back(record["sessionId"].AsInt());
    impressions.push_back(record["impression"].AsInt());
    EXPECT_GT(record["initialTimer"].AsDouble(), 14.99);
    EXPECT_LT(record["initialTimer"].AsDouble(), 45);
  }
  // Read together with the impressions, the records are 1/1, 1/2 and 2/1: two showings in the
  // first cycle and one in the second.
  EXPECT_THAT(sessions, ElementsAre(1, 1, 2));
  EXPECT_THAT(impressions, ElementsAre(1, 2, 1));

  // A purchase ends the cycle, credits the package and its promotion, and keeps the offer away for a day.
  Restart();
  UntilScene("MainMenu");
  const int64_t before = ServerBalance();
  // Of the three popups of the first run only one still comes before the offer, so a single close
  // is enough.
  TapWhenUsable(CloseInApp);
  TapWhenUsable(BuyOffer);
  TapWhenUsable("B_ConfirmPurchase");
  UntilShown("CompletedPopup");
  Wait(1);
  Snap("offer-bought");
  TapWhenUsable("B_Collect");
  UntilGone("chipsdeal");
  SettleInLobby(*this);
  EXPECT_EQ(ServerBalance(), before + 240'000);
  EXPECT_TRUE(Services().FindAccount(PlayerStats::Id())->Section("promotions").Has("xp"));
  // The fourth impression comes from this run, in which the offer was shown once more before it
  // was clicked and bought.
  EXPECT_THAT(TrackedTypes(),
              ElementsAre("Impression", "Impression", "Impression", "Impression", "Click", "Buy"));
  EXPECT_EQ(Tracking().back()["sessionId"].AsInt(), 2);
  EXPECT_EQ(Tracking().back()["origin"].AsString(), "Lobby");

  Skip(5 * 3600);
  Restart();
  SettleInLobby(*this);
  // A returning offer would have added a seventh record, its impression.
  EXPECT_EQ(Tracking().size(), 6u) << "the offer came back before its cooldown after the purchase";
}

TEST_F(Marketing, ACancelledOfferLeavesNoOfferNumberForTheNextPurchase) {
  // Cancelling a purchase logs this error, so it is announced before the journey gets there.
  ExpectError("Failed to complete purchase!");
  StartWithMarketing();
  TapWhenUsable(CloseInApp);
  TapWhenUsable(CloseInApp);
  TapWhenUsable(CloseInApp);
  TapWhenUsable(BuyOffer);
  TapWhenUsable("B_CancelPurchase");
  // The offer has to become usable again after the cancel, as the player may still close it or try
  // once more.
  UntilUsable(BuyOffer);
  Tap(CloseOffer);
  UntilGone("chipsdeal");

  const int64_t before = ServerBalance();
  TapWhenUsable("op:LobbyAdditionalObjectsLoader.CreateStore");
  TapWhenUsable("op:StoreLogic.StoreButtonClick(kestrune.chips1)");
  TapWhenUsable("B_ConfirmPurchase");
  TapWhenUsable("B_Collect");
  Wait(3);
  // Exactly the store pack's 50,000 is credited. If the cancelled offer were still attached, its
  // 240,000 chips or its double XP would show up here.
  EXPECT_EQ(ServerBalance(), before + 50'000);
  EXPECT_FALSE(Services().FindAccount(PlayerStats::Id())->Section("promotions").Has("xp"));
  // The click stays on record, but the pack from the store must not be counted as the offer's
  // purchase.
  EXPECT_THAT(TrackedTypes(), ElementsAre("Impression", "Click"));
}

TEST_F(Marketing, ACancelledOfferLeavesNoPurchaseForTheNextLobbyToTakeUp) {
  ExpectError("Failed to complete purchase!");
  StartWithMarketing();
  for (int i = 0; i < 3; ++i) TapWhenUsable(CloseInApp);
  TapWhenUsable(BuyOffer);
  TapWhenUsable("B_CancelPurchase");
  UntilUsable(BuyOffer);
  Tap(CloseOffer);
  UntilGone("chipsdeal");
  // A purchase still marked as being processed would make the next lobby open the store to finish
  // it.
  EXPECT_TRUE(Pref(PlayerPrefsNames::ProcessingUserPurchase).IsNull());

  Tap("op:LobbyLogic.GoToBingo");
  UntilScene("BingoLobby");
  // Leaves the Bingo lobby time to open the store by itself, which a check made at once would
  // miss.
  Wait(5);
  EXPECT_FALSE(IsUsable("op:StoreLogic.StoreClose")) << "the store opened by itself";
}

TEST_F(Marketing, AnOfferBoughtAfterACancelIsRecordedOnce) {
  ExpectError("Failed to complete purchase!");
  StartWithMarketing();
  for (int i = 0; i < 3; ++i) TapWhenUsable(CloseInApp);
  TapWhenUsable(BuyOffer);
  TapWhenUsable("B_CancelPurchase");
  UntilUsable(BuyOffer);
  Tap(BuyOffer);
  TapWhenUsable("B_ConfirmPurchase");
  TapWhenUsable("B_Collect");
  UntilGone("chipsdeal");
  // Each press of the buy button counts as a click, the cancelled one included, but only the
  // completed purchase counts as bought.
  EXPECT_THAT(TrackedTypes(), ElementsAre("Impression", "Click", "Click", "Buy"));
  EXPECT_TRUE(Services().FindAccount(PlayerStats::Id())->Section("promotions").Has("xp"));
  // The offer's double XP shows at once, not only from the next login.
  EXPECT_TRUE(IsShown("XpPromotion")) << "no badge for the promotion that came with the purchase";
  EXPECT_THAT(TextOf("XpPromotionText"), testing::HasSubstr("DOUBLE"));
}

TEST_F(Marketing, AnOfferWhoseReplyIsLostIsCreditedAsTheOfferInTheNextRun) {
  StartWithMarketing();
  for (int i = 0; i < 3; ++i) TapWhenUsable(CloseInApp);
  const int64_t before = ServerBalance();
  TapWhenUsable(BuyOffer);
  // Scripted just before the confirmation, so the purchase request is the one left without an
  // answer.
  Network().Script("processPurchase", Fault::Hang());
  TapWhenUsable("B_ConfirmPurchase");
  // Restarting only after this popup appears makes sure that the purchase is under way when the
  // run ends.
  UntilShown("ProcessingPopup");
  Wait(0.5);

  // The next lobby opens the store, to which billing delivers the purchase again.
  Restart();
  UntilShown("CompletedPopup");
  TapWhenUsable("B_Collect");
  Wait(3);
  // The credit must arrive exactly once, whatever became of the first request.
  EXPECT_EQ(ServerBalance(), before + 240'000);
  EXPECT_TRUE(Services().FindAccount(PlayerStats::Id())->Section("promotions").Has("xp"));
  const auto sent = Network().RequestsTo("processPurchase");
  ASSERT_FALSE(sent.empty());
  // The repeated request has to name the offer again, so its number must have outlived the
  // restart; without it the delivery could not be credited as the offer.
  EXPECT_EQ(Json::Parse(sent.back().body.value_or("{}"))["personalOfferId"].AsInt(), 41);
}

TEST_F(Marketing, APopupThatOpensTheStoreLeavesOneOfferBehindIt) {
  ExpectError("Failed to complete purchase!");
  StartWithMarketing();
  TapWhenUsable(CloseInApp);
  UntilShown("text:CHIP SALE!");
  TapWhenUsable("op:InAppPopup.Close(false)");
  // The store buys the popup's product at once; the player thinks better of it.
  TapWhenUsable("B_CancelPurchase");
  TapWhenUsable("op:StoreLogic.StoreClose");
  UntilUsable(BuyOffer);
  // Counted by name among the siblings, because a plain search would be content with one and hide
  // a second.
  int offers = 0;
  for (const Ref<Node>& node : Find("AdditionalObjects")->Children()) offers += node->Name() == "chipsdeal";
  EXPECT_EQ(offers, 1);
  EXPECT_FALSE(IsShown("text:BINGO NIGHT")) << "the popup ended the queue";
  // A second offer opened behind the store would also have reported a second impression.
  EXPECT_THAT(TrackedTypes(), ElementsAre("Impression"));
}

TEST_F(Marketing, AStripBannerBuysItsProduct) {
  StartWithMarketing("900000");
  SettleInLobby(*this);
  const int64_t before = ServerBalance();
  // The strip's button goes straight to the purchase confirmation, with no product to pick in the
  // store first.
  TapWhenUsable("lobby4/B_Action");
  TapWhenUsable("B_ConfirmPurchase");
  UntilShown("CompletedPopup");
  EXPECT_EQ(TextOf("CompletedPopup/Chips"), "350,000");
  TapWhenUsable("B_Collect");
  Wait(3);
  EXPECT_EQ(ServerBalance(), before + 350'000);
  // The client's own balance has to follow the server's without a restart.
  EXPECT_EQ(PlayerStats::Current().Balance, ServerBalance());
  EXPECT_TRUE(Pref("OSP").IsNull());
}

// The other buttons of the art that ships, by taps: the Bingo night's invite, the carousel's room and the
// Bingo lobby's daily banner.
TEST_F(Marketing, ArtButtonsLeadToTheFriendsARoomAndTheStore) {
  StartWithMarketing("900000");
  // Only two popups are closed, which leaves the Bingo night open for its invite button.
  for (int popup = 0; popup < 2; ++popup) {
    UntilUsable(CloseInApp);
    Wait(0.6);
    Tap(CloseInApp);
  }
  UntilShown("text:BINGO NIGHT");
  TapWhenUsable("text:INVITE");
  UntilUsable("op:Friends.ClosePopup");
  // Following the invite must also take the popup away, or it would cover the friends page.
  EXPECT_FALSE(ShownInApp());
  Tap("op:Friends.ClosePopup");

  // The room of the carousel's first page opens from its level.
  Grant("level", "5");
  SettleInLobby(*this);
  // The carousel turns by itself, so the page is chosen explicitly before its button is tapped.
  Tap("PageButtons/Pages/Page1");
  TapWhenUsable("text:TAKE A LOOK");
  UntilUsable("op:RoomPopup.StartRound");
  Wait(0.6);
  Snap("banner-room");
  Tap("op:RoomPopup.ClosePopup");
  EXPECT_EQ(Preferences::GetInt(PlayerPrefsNames::OpenInfoPopup), 0);

  Tap("op:LobbyLogic.GoToBingo");
  UntilScene("BingoLobby");
  SettleInLobby(*this);
  TapWhenUsable("text:GET CHIPS");
  UntilUsable("op:StoreLogic.StoreClose");
}

TEST_F(Marketing, PlayersWithChipsToSpareAreOfferedNothing) {
  StartWithMarketing("900000");
  SettleInLobby(*this);
  // No record on the server and no expiry on the device: the offer's cycle must not even have
  // begun.
  EXPECT_TRUE(Tracking().empty());
  EXPECT_TRUE(Pref("PO41ExpireAt").IsNull());
}

TEST_F(Marketing, PopupsWhoseArtIsLateAreGivenUpWithoutAnError) {
  // Holds up the art of the three popups for 20 seconds each, longer than the lobby is prepared to
  // wait.
  Network().Script("bucket/AssetBundles/android/marketing/inapps/", Fault::Delay(20), 3);
  StartWithMarketing();
  // The lobby waits a moment for the art, then goes on to the offer.
  UntilUsable(BuyOffer, 8);
  EXPECT_FALSE(IsShown(CloseInApp));
  EXPECT_THAT(Errors(), testing::IsEmpty());
  Tap(CloseOffer);

  // Even if the three delayed downloads ran one after another they would need 60 seconds, so 65
  // lets them finish before the restart.
  Wait(65);
  Restart();
  UntilScene("MainMenu");
  UntilUsable(CloseInApp);
  // The welcome shows only once, but being given up does not use up that one showing.
  EXPECT_TRUE(IsShown("text:WELCOME TO"));
}

TEST_F(Marketing, BannersTakeTheirPlacesInTheLobby) {
  StartWithMarketing("900000");
  SettleInLobby(*this);
  const Ref<Node> rooms = Find("RoomsList");
  // Gives the index directly behind a tile, which is where a banner meant to follow it has to
  // stand.
  const auto after = [&](const std::string& tile) { return rooms->Child(tile)->SiblingIndex() + 1; };
  EXPECT_EQ(rooms->Child("lobby4")->SiblingIndex(), after("Room2"));
  EXPECT_LT(rooms->Child("CircularMenu")->SiblingIndex(), rooms->Child("Room1")->SiblingIndex());
  Snap("banners");

  // The carousel turns every five seconds and its page buttons move it on.
  const Ref<Node> carousel = rooms->Child("CircularMenu");
  // Looking at the first banner alone is enough, since the carousel has just two pages here.
  const auto page = [&] { return carousel->Child("banner1")->IsActive() ? 1 : 2; };
  EXPECT_TRUE(IsShown("PageButtons/Pages/Page2"));
  EXPECT_FALSE(IsShown("PageButtons/Pages/Page3"));
  const int first = page();
  Wait(5.1);
  EXPECT_NE(page(), first);
  Tap("PageButtons/Pages/Page2");
  EXPECT_EQ(page(), 2);
  // Shorter than the five seconds between turns. Had the tap not restarted the wait, the time
  // already spent before it would have brought the turn into this pause.
  Wait(4.5);
  EXPECT_EQ(page(), 2) << "a page button restarts the wait";

  // In any window the page dots stand apart, under the tile rather than on its border, and each tile of the
  // row stands whole clear of the window's edge or is cut by far more than its border, as a hint that the row
  // goes on.
  InEachWindowShape([&](const WindowShape& shape) {
    const Rect dot1 = Find("PageButtons/Pages/Page1/Picture")->WorldRect();
    const Rect dot2 = Find("PageButtons/Pages/Page2/Picture")->WorldRect();
    EXPECT_GT(dot2.min.x - dot1.max.x, dot1.Size().x / 2) << shape.width;
    EXPECT_LT(dot1.max.y, carousel->WorldRect().min.y) << shape.width;
    const Rect window = Find("Canvas")->WorldRect();
    for (const Ref<Node>& face : rooms->Descendants()) {
      const Rect tile = face->WorldRect();
      // Tiles that are hidden or begin at or beyond the window's right edge cannot be seen, so
      // their cut does not matter.
      if (face->Name() != "Face" || !face->IsActiveInScene() || tile.min.x > window.max.x - 2) continue;
      const double clearance = window.max.x - tile.max.x;
      const double eighth = tile.Size().x / 8;
      // For a tile 400 wide an eighth is 50: it passes when it ends at least 8 inside the window,
      // or when more than 50 is cut off and more than 50 still shows.
      EXPECT_TRUE(clearance >= 8 || (clearance < -eighth && window.max.x - tile.min.x > eighth))
          << shape.width << " " << clearance;
    }
  });

  Tap("text:WHAT'S IN IT");
  UntilShown("VipCard");
  EXPECT_TRUE(IsShown("text:DIAMOND"));
}

TEST_F(Marketing, BannersWhoseArtIsStillDownloadingJoinWhenItArrives) {
  Network().Script("bucket/AssetBundles/android/marketing/lobbybanners/", Fault::Delay(20), 2);
  // The edit adds a strip banner behind Room1. It applies to each reply, because the sign-up and
  // the restart that follows both load the user data and the banner must be in the last one.
  Network().Script("getUserData", Fault::EditJson([](Json& reply) {
                     Json banners = Json::Array(reply.ItemsOrNone("lobbyBanners"));
                     banners.Add(Json::Parse(
                         R"({"id": 14, "assetBundle": "vipclub", "position": 3, "afterRoom": "Room1"})"));
                     reply.Set("lobbyBanners", banners);
                   }),
                   server::DirectNetwork::Always);
  StartWithMarketing("900000");
  Wait(1);
  const Ref<Node> rooms = Find("RoomsList");
  // Measured while the loader stands in the row, to show later that the arriving art does not
  // shift the rooms.
  const double width = rooms->Size().x;
  const Ref<Node> placeholder = rooms->Child("vipclub");
  ASSERT_TRUE(placeholder);
  EXPECT_EQ(placeholder->SiblingIndex(), rooms->Child("Room1")->SiblingIndex() + 1);
  EXPECT_FALSE(placeholder->Get<BannerActions>()) << "a loader holds the place";
  EXPECT_TRUE(rooms->Child("CircularMenu/banner1"));
  // The carousel starts with the art it has, so its second page is absent until the download ends.
  EXPECT_FALSE(rooms->Child("CircularMenu/banner2"));
  EXPECT_FALSE(IsShown("PageButtons"));

  Wait(25);
  // Looked up anew, since what holds the place now need not be the node that held it during the
  // download.
  const Ref<Node> banner = rooms->Child("vipclub");
  ASSERT_TRUE(banner);
  EXPECT_TRUE(banner->Get<BannerActions>());
  EXPECT_EQ(banner->SiblingIndex(), rooms->Child("Room1")->SiblingIndex() + 1);
  EXPECT_EQ(rooms->Size().x, width);
  EXPECT_TRUE(rooms->Child("CircularMenu/banner2"));
  SettleInLobby(*this);
  EXPECT_TRUE(IsShown("PageButtons/Pages/Page2"));
}

TEST_F(Marketing, ACarouselWithNothingToShowGivesItsPlaceBack) {
  StartWithMarketing("900000");
  SettleInLobby(*this);
  const double width = Find("RoomsList")->Size().x;
  // Removes the banners of position 1, the carousel's own, and leaves the strips alone.
  Network().Script("getUserData", Fault::EditJson([](Json& reply) {
                     Json banners = Json::Array();
                     for (const Json& banner : reply.ItemsOrNone("lobbyBanners")) {
                       if (banner["position"].AsInt() != 1) banners.Add(banner);
                     }
                     reply.Set("lobbyBanners", banners);
                   }));
  Restart();
  SettleInLobby(*this);
  EXPECT_FALSE(Find("RoomsList")->Child("CircularMenu"));
  // The row shrinks by the 500 that the carousel took up, so no gap is left at its start.
  EXPECT_EQ(Find("RoomsList")->Size().x, width - 500);
}

TEST_F(Marketing, StripBannersFindTheirRoomWithoutRegardToCase) {
  struct Case {
    std::string afterRoom;
    std::string expectedBefore;
  };
  // A name in another case and an exact one both find their room. The empty expectation stands for
  // a room that does not exist, which sends the banner to the end of the row.
  const std::vector<Case> cases = {{"room3", "Room3"}, {"Room2", "Room2"}, {"Nowhere", ""}};
  StartWithMarketing("900000");
  SettleInLobby(*this);
  for (const Case& each : cases) {
    // Scripted again on each pass, because the edit serves one reply and the restart below uses it
    // up.
    Network().Script("getUserData", Fault::EditJson([&](Json& reply) {
                       Json banners = Json::Array();
                       for (Json banner : reply.ItemsOrNone("lobbyBanners")) {
                         if (banner["position"].AsInt() == 3) banner.Set("afterRoom", each.afterRoom);
                         banners.Add(banner);
                       }
                       reply.Set("lobbyBanners", banners);
                     }));
    Restart();
    SettleInLobby(*this);
    const Ref<Node> rooms = Find("RoomsList");
    const int place = rooms->Child("lobby4")->SiblingIndex();
    if (each.expectedBefore.empty()) {
      EXPECT_EQ(place, rooms->ChildCount() - 1) << each.afterRoom;
    } else {
      EXPECT_EQ(place, rooms->Child(each.expectedBefore)->SiblingIndex() + 1) << each.afterRoom;
    }
  }
}

TEST_F(Marketing, TheBingoLobbyShowsTheDailyBanner) {
  StartWithMarketing("900000");
  SettleInLobby(*this);
  Tap("op:LobbyLogic.GoToBingo");
  UntilScene("BingoLobby");
  SettleInLobby(*this);
  UntilShown("text:LUCKY DAY");
  EXPECT_FALSE(IsShown("PageButtons")) << "one banner needs no pages";
  // The store sells its usual packs, so the banner promises nothing more.
  EXPECT_THAT(Situation(), testing::Not(testing::HasSubstr("EVERY PACK")));
  Snap("daily-banner");
}

TEST_F(Marketing, ArtOpensOnlyTheKindsOfLinkThatTheDeviceAllows) {
  StartWithMarketing("900000");
  SettleInLobby(*this);
  const Ref<BannerActions> banner = Find<BannerActions>("lobby4");
  ASSERT_TRUE(banner);
  for (const char* link : {"file:///etc/passwd", "javascript:alert(1)", "intent://pay#Intent;end"})
    banner->OpenUrl(link);
  banner->OpenUrl("https://kestrune.example/news");
  // The refused links were tried first, so any that got through would stand in this list ahead of
  // the web page.
  EXPECT_THAT(Device::OpenedLinks(), ElementsAre("https://kestrune.example/news"));
}

}  // namespace
}  // namespace support
