// The marketing that the stand-in announces, and the records that it keeps of offers.
#include "stand_in_test.h"

namespace server {
namespace {

using MarketingTest = StandInTest;

// Builds a record that the server accepts, so each case below can spoil one thing and be sure what
// was refused.
Json Record(const std::string& userId, int offerId, const std::string& type) {
  Json record =
      Json::Object({{"userId", userId}, {"personalOfferId", offerId}, {"type", type}, {"origin", "Lobby"}});
  for (const char* key : {"sessionId", "impression", "price", "quantity", "multiplier", "level", "tier",
                          "balance", "timer", "initialTimer", "design", "promotionId"}) {
    record.Set(key, 1);
  }
  return record;
}

TEST_F(MarketingTest, OffersGoToPlayersShortOfChipsWithTheirProductAndPromotion) {
  TestPlayer ann(*this, "Ann");
  // A new player has enough chips, so there are products but no offers.
  EXPECT_EQ(ann.UserData()["inApps"].Size(), 3);
  EXPECT_FALSE(ann.UserData().Has("personalOffers"));

  // The grant sets the balance to 5000 and does not add to it, which makes the player short of
  // chips.
  services->Grant(ann.id, "chips", "5000");
  Json offers = ann.UserData()["personalOffers"];
  // Stops here on a wrong size, because the lines below read the first entry.
  ASSERT_EQ(offers.Size(), 1) << "the Blast offer waits for level 3";
  EXPECT_EQ(offers.At(0)["product"]["googleId"].AsString(), "kestrune.offer");
  EXPECT_EQ(offers.At(0)["product"]["coinsBase"].AsInt(), 240'000);
  EXPECT_EQ(offers.At(0)["promotion"]["type"].AsString(), "xp");
  // The condition that selects the players stays on the server and is not sent along.
  EXPECT_FALSE(offers.At(0).Has("audience"));

  services->Grant(ann.id, "level", "3");
  // The offers must be asked for again. The new one comes second, behind the one already there.
  offers = ann.UserData()["personalOffers"];
  ASSERT_EQ(offers.Size(), 2);
  EXPECT_EQ(offers.At(1)["type"].AsString(), "blast");
  EXPECT_EQ(offers.At(1)["product"]["blastExtraTurns"].AsInt(), 6);
}

TEST_F(MarketingTest, ARecordIsKeptOnlyForAKnownOfferAndKind) {
  TestPlayer ann(*this, "Ann"), bob(*this, "Bob");
  ann.Post("personalOfferTracking", Record(ann.id, 41, "Impression"));
  // Offer 41 exists and 99 does not, and "Gift" is not a known kind.
  EXPECT_EQ(ann.Send("personalOfferTracking", Record(ann.id, 99, "Impression")).status, 400);
  EXPECT_EQ(ann.Send("personalOfferTracking", Record(ann.id, 41, "Gift")).status, 400);
  Json noTimer = Record(ann.id, 41, "Click");
  // A text in place of a number spoils an otherwise good record.
  noTimer.Set("timer", "soon");
  EXPECT_EQ(ann.Send("personalOfferTracking", noTimer).status, 400);
  // Ann reports in Bob's name, which is a matter of identity and gives 401 instead of 400.
  EXPECT_EQ(ann.Send("personalOfferTracking", Record(bob.id, 41, "Buy")).status, 401);

  // Of the five records sent, the first alone was stored, and none reached Bob's account.
  const std::vector<Json> kept = ann.Stored().Section("offers").ItemsOrNone("tracking");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0]["type"].AsString(), "Impression");
  EXPECT_TRUE(bob.Stored().Section("offers").ItemsOrNone("tracking").empty());
}

}  // namespace
}  // namespace server
