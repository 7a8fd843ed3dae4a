// The stores, purchases and video rewards on the stand-in.
#include "platform/sdk/stand_in_proofs.h"
#include "stand_in_test.h"

namespace server {
namespace {

// Adds a signed-up guest and the requests for purchases and videos. Base classes are built before
// members, so the services are already running when the player signs up.
class StoreTest : public StandInTest {
 protected:
  // The receipt is made for the same product and transaction as the body, so a test gets a
  // mismatch by changing one field afterwards.
  Json PurchaseBody(const std::string& product, const std::string& transaction) {
    return Json::Object({{"userId", player.id},
                         {"transactionID", transaction},
                         {"receipt", platform::MakeReceipt(product, transaction)},
                         {"packageId", product},
                         {"source", "LobbyStore"},
                         {"personalOfferId", 0}});
  }
  Reply Buy(const std::string& product, const std::string& transaction) {
    return player.Send("processPurchase", PurchaseBody(product, transaction));
  }
  // Post throws unless the reply is 200, so views that should be refused go through Send instead.
  Json Video() { return player.Post("collectAdBonus", Json::Object({{"type", "boosts"}, {"amount", 1}})); }

  TestPlayer player{*this, "device"};
};

TEST_F(StoreTest, TheStoresListTheirPackagesAtThePlayersTier) {
  const std::string query = "?ref_token=" + player.refreshToken + "&store=android";
  const Json chips = player.Get("getStoreData" + query)["val"];
  ASSERT_EQ(chips.Size(), 6);
  EXPECT_EQ(chips.At(1)["googleId"], "kestrune.chips2");
  EXPECT_EQ(chips.At(1)["coins"], 150'000);
  EXPECT_EQ(chips.At(1)["vipPoints"], 55);
  EXPECT_EQ(chips.At(1)["blastExtraTurns"], 1);
  EXPECT_FALSE(chips.At(0).Has("blastExtraTurns"));
  const Json boosts = player.Get("getBoostStoreData" + query)["val"];
  ASSERT_EQ(boosts.Size(), 3);
  EXPECT_EQ(boosts.At(0)["bingoBoosts"], 20);

  // The tier is changed in the stored account without a restart, and the next request must already
  // reflect it. At tier 3 the same package gives twice the chips, 150,000 to 300,000, and three
  // times the points, 55 to 165.
  services->ChangeAccount(player.id, [](Account& account) { account.tier = 3; });
  const Json gold = player.Get("getStoreData" + query)["val"].At(1);
  EXPECT_EQ(gold["coins"], 300'000);
  EXPECT_EQ(gold["vipPoints"], 165);
}

TEST_F(StoreTest, APurchaseIsCreditedOnceAndRepeatedUntilUserDataHasReportedIt) {
  const Account before = player.Stored();
  const Reply first = Buy("kestrune.chips4", "t1");
  ASSERT_EQ(first.status, 200);
  // A repeat before user data is read must get the very same body, so a client that missed the
  // first reply still learns what it bought.
  EXPECT_EQ(Buy("kestrune.chips4", "t1").body, first.body);
  const Json reply = Json::Parse(first.body);
  EXPECT_EQ(reply["coins"], 800'000);
  EXPECT_EQ(reply["newTier"], 2);

  // This read does more than check the balance: it reports the purchase to the client. From here
  // on a repeat of t1 answers with zeros, so moving this line changes what the next replies hold.
  EXPECT_EQ(player.UserData()["balance"], before.balance + 800'000);
  const Json again = Json::Parse(Buy("kestrune.chips4", "t1").body);
  EXPECT_EQ(again["coins"], 0);
  EXPECT_EQ(again["vipPoints"], 0);
  EXPECT_EQ(again["newTier"], 0);
  EXPECT_EQ(player.Stored().balance, before.balance + 800'000);
  EXPECT_EQ(player.Stored().vipPoints, before.vipPoints + 260);

  // A new transaction is credited by itself. This package adds 60 boosts and leaves the chips
  // alone.
  Json::Parse(Buy("kestrune.boosts2", "t2").body);
  EXPECT_EQ(player.Stored().boosts, before.boosts + 60);
  EXPECT_EQ(player.Stored().balance, before.balance + 800'000);
}

TEST_F(StoreTest, APurchaseWithoutATrueReceiptIsRefused) {
  const Account before = player.Stored();
  // Each body breaks one thing. The first carries a receipt for chips1 while asking for chips6,
  // the second has a matching receipt for a product that is not sold, and the third sends t4 with
  // a receipt made for t3.
  Json forged = PurchaseBody("kestrune.chips6", "t1");
  forged.Set("receipt", platform::MakeReceipt("kestrune.chips1", "t1"));
  Json unknown = PurchaseBody("kestrune.free", "t2");
  Json other = PurchaseBody("kestrune.chips6", "t3");
  other.Set("transactionID", "t4");
  for (const Json& body : {forged, unknown, other})
    EXPECT_EQ(player.Send("processPurchase", body).status, 400);
  EXPECT_EQ(player.Stored().balance, before.balance);
}

TEST_F(StoreTest, FiveVideosPayInTenMinutesAndTheSixthIsRefused) {
  const int before = player.Stored().boosts;
  for (int view = 0; view < 5; ++view) {
    EXPECT_EQ(Video()["amount"], 1);
    // A repeat of the same collect pays nothing more.
    Video();
    // The minute makes the next collect a new view instead of a repeat. The views fall at 0, 60,
    // 120, 180 and 240 seconds, and the loop ends at 300, with all five inside the last ten
    // minutes.
    Wait(60);
  }
  EXPECT_EQ(player.Stored().boosts, before + 5);
  EXPECT_EQ(player.Send("collectAdBonus", Json::Object({{"type", "boosts"}, {"amount", 1}})).status, 400);
  EXPECT_EQ(player.Send("collectAdBonus", Json::Object({{"type", "boosts"}, {"amount", 50}})).status, 400);

  // Brings the time to 601 seconds, when the view at 0 is more than ten minutes old and the other
  // four are not, so one more is paid.
  Wait(5 * 60 + 1);
  Video();
  EXPECT_EQ(player.Stored().boosts, before + 6);
}

}  // namespace
}  // namespace server
