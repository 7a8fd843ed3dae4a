// The stand-in's side of the recurring bonuses.
#include "stand_in_test.h"

namespace server {
namespace {

// In seconds, the unit that the clock advances by.
constexpr double Hour = 3600;
constexpr double Day = 24 * Hour;

class Bonuses : public StandInTest {
 protected:
  Json LogIn() { return AskJson("userLogin", Json::Object({{"ref_token", player.refreshToken}})); }
  // The token is renewed after the clock has moved, so the requests that follow carry one from the
  // new time.
  void Skip(double seconds) {
    clock->Advance(seconds);
    player.RenewToken();
  }

  // Built from the fixture itself, which is possible because the base class is complete before
  // this member is initialised.
  TestPlayer player{*this, "device"};
};

TEST_F(Bonuses, ACollectIsRepeatedUntilUserDataHasReportedItAndThenRefused) {
  for (const char* bonus : {"bonus/hourly", "bonus/daily"}) {
    const Chips before = player.Stored().balance;
    const Json first = player.Get(bonus);
    EXPECT_EQ(player.Get(bonus), first);
    // This call is the turning point: before it a collect is answered again, after it the same
    // request gets an error and no amount.
    player.UserData();
    const Json refused = player.Get(bonus);
    EXPECT_TRUE(refused.Has("error"));
    EXPECT_FALSE(refused.Has("bonusAmount"));
    // Three requests have been sent by now, yet the balance has grown by one amount.
    EXPECT_EQ(player.Stored().balance, before + first["bonusAmount"].AsInt64());
  }
}

TEST_F(Bonuses, TheTierAndPromotionsMultiplyWhatIsPaidButNotWhatIsAnnounced) {
  services->ChangeAccount(player.id, [](Account& account) { account.tier = 3; });
  services->Grant(player.id, "promotion", "hourly");
  services->Grant(player.id, "promotion", "daily");

  // The promotion doubles and the tier gives the rest: 6000 now and 3000 once the promotion is
  // over, which is 1.5 times the announced 2000.
  const Json hourly = player.Get("bonus/hourly");
  EXPECT_EQ(hourly["bonusAmount"], 6000);
  EXPECT_EQ(hourly["nextBonusAmount"], 2000);
  const Json daily = player.Get("bonus/daily");
  EXPECT_EQ(daily["bonusAmount"], 60'000);
  EXPECT_EQ(daily["nextBonusAmount"], 40'000);

  // One second past a day, after which the promotion no longer counts but the tier still does.
  Skip(Day + 1);
  EXPECT_EQ(player.Get("bonus/hourly")["bonusAmount"], 3000);
}

TEST_F(Bonuses, ARepeatedLoginAnnouncesItsBonusesAgainButPaysOnce) {
  player.UserData();
  Skip(2 * Day);
  const Json week = LogIn()["firstWeekBonus"];
  // The player was there on the first and the third day, and the skipped second day stays 0.
  EXPECT_EQ(week["history"], Json::ParseValue("[1, 0, 1, 0, 0, 0, 0]"));
  // Until the user data has been asked for, another login announces the same bonus. Afterwards the
  // field is gone.
  EXPECT_EQ(LogIn()["firstWeekBonus"], week);
  EXPECT_EQ(player.UserData()["balance"], 70'000);
  EXPECT_FALSE(LogIn().Has("firstWeekBonus"));

  // Seven more days lie beyond the first week, so the other bonus takes over. It adds 120000 -
  // 70000 = 50000 once, although two logins announced it.
  Skip(7 * Day);
  const Json welcome = LogIn();
  EXPECT_FALSE(welcome.Has("firstWeekBonus"));
  EXPECT_EQ(LogIn()["returningUserBonus"], welcome["returningUserBonus"]);
  EXPECT_EQ(player.UserData()["balance"], 120'000);
  EXPECT_FALSE(LogIn().Has("returningUserBonus"));
}

}  // namespace
}  // namespace server
