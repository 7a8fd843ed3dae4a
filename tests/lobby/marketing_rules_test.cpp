// When in-app popups and personal offers are due, and how an offer's cycle moves on.
#include "lobby/marketing/in_app_model.h"
#include "lobby/marketing/personal_offer_model.h"
#include "support/bare_core.h"

namespace lobby {
namespace {

// Only the show type and the cooldown differ between these popups. The cooldown counts in hours:
// with 24, a popup shown at 10:00 on the 1st is still held back at 9:00 on the 2nd and is due at
// 10:01.
InAppModel InApp(const std::string& showType, double cooldown = 0) {
  return {1, "art", showType, "general", cooldown, 1, -1, ""};
}

TEST(InAppRule, EachShowTypeDecidesWhetherASeenPopupComesAgain) {
  const DateTime shown(2026, 12, 1, 10, 0, 0);
  const struct {
    std::string type;
    bool isNewSession;
    DateTime now;
    bool isDue;
  } cases[] = {
      {"once", true, shown.AddDays(30), false},
      {"session", false, shown.AddDays(1), false},
      {"session", true, shown.AddSeconds(1), true},
      {"cooldown", false, DateTime(2026, 12, 2, 9, 0, 0), false},
      {"cooldown", false, DateTime(2026, 12, 2, 10, 1, 0), true},
  };
  // Every row gets the same cooldown of 24 hours, so a rule that let it count for the other types
  // would fail here: "once" stays hidden after 30 days, and "session" stays hidden a day later but
  // comes back one second later in a new session.
  for (const auto& [type, isNewSession, now, isDue] : cases)
    EXPECT_EQ(IsNeedToShow(InApp(type, 24), isNewSession, shown, now), isDue)
        << type << " " << now.ToString();
  // With no earlier showing there is nothing to measure from, so every type is due, even outside a
  // new session.
  for (const char* type : {"once", "session", "cooldown"})
    EXPECT_TRUE(IsNeedToShow(InApp(type), false, std::nullopt, shown)) << "never shown: " << type;
}

TEST(InAppRule, AnItemWithoutItsShowTypeCannotBeRead) {
  EXPECT_THROW(InAppModel::FromJson(Json::Parse(R"({"id": 1, "assetBundle": "a", "priority": 2})")),
               std::exception);
  const InAppModel item = InAppModel::FromJson(Json::Parse(
      R"({"id": 1, "assetBundle": "a", "priority": 2, "showType": "once", "showLocation": "BINGO"})"));
  // The transparency is not in the text, so -1 is its default and not an error.
  EXPECT_EQ(item.Transparency, -1);
  EXPECT_EQ(item.ShowLocation, BannerModel::ShowLocations::bingo);
  EXPECT_FALSE(item.IsCurrentLocationValid("MainMenu"));
}

// Only the day of the month is compared, and for difference, not order: going from 31 to 1 moves
// on just as 1 to 2 does. With three backgrounds, 2 is the last index, so the step after it wraps
// to 0.
TEST(OfferDesign, MovesOnOnceOnEachNewDayOfTheMonth) {
  const struct {
    int stored, storedDay, today, next;
  } cases[] = {
      {0, 31, 1, 1},  // the 31st, then the 1st
      {1, 1, 2, 2},
      {2, 2, 3, 0},  // after the last, the first
      {1, 5, 5, 1},  // the 5th of a later month keeps it
  };
  for (const auto& [stored, storedDay, today, next] : cases)
    EXPECT_EQ(NextBackground(stored, storedDay, today, 3), next) << storedDay << " to " << today;
}

TEST(OfferCountdown, RunsFromTheShortestToJustBelowTheLongest) {
  // The fixed seed gives the same 2000 draws in each run, so the closeness checks below cannot
  // fail by chance.
  RandomSource random(7);
  int shortest = 1 << 30, longest = 0;
  for (int i = 0; i < 2000; ++i) {
    const int seconds = FirstCountdownSeconds(30, 60, random);
    shortest = std::min(shortest, seconds);
    longest = std::max(longest, seconds);
  }
  // 30 and 60 minutes are 1800 and 3600 seconds, with the upper end left out. The tight inner
  // bounds show that seconds are drawn, since whole minutes would stop at 59 * 60 = 3540.
  EXPECT_GE(shortest, 1800);
  EXPECT_LT(shortest, 1810);
  EXPECT_LE(longest, 3599);
  EXPECT_GT(longest, 3590);
}

TEST(OfferTracking, MinutesHaveTwoPlacesAndHalvesGoToEven) {
  EXPECT_EQ(TrackedMinutes(1800), 30);
  // 90.3 seconds are 1.505 minutes, and the half goes down to the even 1.50, where rounding halves
  // up would give 1.51.
  EXPECT_EQ(TrackedMinutes(90.3), 1.5);
  EXPECT_EQ(TrackedMinutes(0.3), 0.0);   // 0.005 minutes
  EXPECT_EQ(TrackedMinutes(0.9), 0.02);  // 0.015 minutes
}

TEST(OfferModel, ReadsItsDefaultsAndRefusesAnOfferWithoutAProduct) {
  const DateTime now(2026, 12, 26, 16, 30, 0);
  const PersonalOfferModel offer = PersonalOfferModel::BuildModel(Json::Parse(R"({
      "id": 7, "assetBundle": "deal", "priority": 5, "showLocation": "poker", "multiplier": 2, "cooldown": 6,
      "multiplierTitle": "x2", "isShowBadge": false, "type": "BLAST",
      "product": {"coinsBase": 1000, "price": 1.99, "vipPoints": 10, "googleId": "p"},
      "promotion": {"id": 3, "name": "Double", "duration": 12, "type": "xp", "multiplier": 2}})"),
                                                                  now);
  EXPECT_EQ(offer.PurchaseCooldown, 6) << "a purchase without its own cooldown uses the offer's";
  EXPECT_EQ(offer.Type, PersonalOfferType::Blast);
  EXPECT_EQ(offer.BlastExtraTurns, 0);
  EXPECT_FALSE(offer.IsShowBadge);
  ASSERT_TRUE(offer.PromotionBonus);
  // The promotion's end is worked out from the time passed in, so it is exact: 12 hours after
  // 16:30 is 04:30 on the next day.
  EXPECT_EQ(offer.PromotionBonus->Expire, now.AddHours(12));
  EXPECT_EQ(offer.PromotionBonus->Duration, 12);

  EXPECT_THROW(PersonalOfferModel::BuildModel(Json::Parse(R"({"id": 7, "assetBundle": "deal", "priority": 5,
      "showLocation": "poker", "multiplier": 2, "cooldown": 6})"),
                                              now),
               std::exception);
}

using OfferCycle = support::BareCoreTest;

// The stored times and counters are found by id, so an offer made here meets whatever a test has
// saved under OfferKeys with the same id.
PersonalOfferModel Offer(int id, PersonalOfferType type = PersonalOfferType::Regular) {
  PersonalOfferModel offer(id, "deal", 5, "general");
  offer.Type = type;
  offer.Cooldown = 1;
  return offer;
}

TEST_F(OfferCycle, AnEndedOfferWaitsForTheGlobalPauseButClearsItsCountersAtOnce) {
  const DateTime now(2026, 12, 26, 16, 30, 0);
  const OfferKeys keys(41);
  // The offer's countdown and its own cooldown are both over, so only the global pause, with three
  // hours left, can still hold it back.
  Preferences::SetDateTime(keys.ExpireAt(), now.AddHours(-2));
  Preferences::SetDateTime(keys.CooldownEndTime(), now.AddHours(-1));
  Preferences::SetInt(keys.SelectedBackground(), 2);
  Preferences::SetInt(keys.Impression(), 4);
  Preferences::SetInt(keys.Session(), 1);
  Preferences::SetDateTime(OfferKeys::GlobalCooldownEndTime(), now.AddHours(3));

  EXPECT_FALSE(IsGlobalGateOpen(now));
  // The question also changes what is stored: the answer is no, yet the background and impressions
  // of the ended cycle are removed and the session goes from 1 to 2. Asking again must not count
  // another session, as the second call shows.
  EXPECT_FALSE(IsOfferDue(Offer(41), false, now));
  EXPECT_FALSE(Preferences::Has(keys.SelectedBackground()));
  EXPECT_FALSE(Preferences::Has(keys.Impression()));
  EXPECT_EQ(Preferences::GetInt(keys.Session()), 2);
  EXPECT_FALSE(IsOfferDue(Offer(41), false, now));
  EXPECT_EQ(Preferences::GetInt(keys.Session()), 2) << "one new cycle for each end";

  // 3.1 hours is just past the end of the pause. The gate removes its stored end as it opens.
  const DateTime later = now.AddHours(3.1);
  EXPECT_TRUE(IsGlobalGateOpen(later));
  EXPECT_FALSE(Preferences::Has(OfferKeys::GlobalCooldownEndTime()));
  EXPECT_TRUE(IsOfferDue(Offer(41), true, later));
  EXPECT_FALSE(Preferences::Has(keys.ExpireAt())) << "the next showing starts a new countdown";
}

TEST_F(OfferCycle, ARunningCountdownAndABlastOfferShowWhateverThePauses) {
  const DateTime now(2026, 12, 26, 16, 30, 0);
  // A countdown with ten minutes left is enough to show the first offer while the gate is closed.
  // The second one's countdown ended three days ago, so only its Blast type can make it due.
  Preferences::SetDateTime(OfferKeys(1).ExpireAt(), now.AddMinutes(10));
  Preferences::SetDateTime(OfferKeys(2).ExpireAt(), now.AddDays(-3));
  EXPECT_TRUE(IsOfferDue(Offer(1), false, now));
  EXPECT_TRUE(IsOfferDue(Offer(2, PersonalOfferType::Blast), false, now));
  EXPECT_FALSE(IsOfferDue(Offer(3), false, now)) << "a fresh offer waits for the global pause";
  EXPECT_TRUE(IsOfferDue(Offer(3), true, now));
}

}  // namespace
}  // namespace lobby
