// The recurring bonuses and the lobby's gifts, collected by taps in both lobbies.
#include "core/scenes/scene_loader.h"
#include "core/session/player_stats.h"
#include "core/session/stored_time.h"
#include "drive/lobby_steps.h"
#include "platform/sdk/local_notifications.h"
#include "server/direct_network.h"
#include "server/services.h"
#include "support/journey.h"

namespace support {
namespace {

using namespace core;
using server::Fault;
using testing::ElementsAre;
using testing::EndsWith;
using testing::SizeIs;
using testing::StartsWith;

// Drives a whole client through the hourly, daily, first-week and gifted bonuses by taps and clock
// skips, and checks that a collect is paid once however it is tapped, interrupted or answered. The
// fixture's helpers bring the client into a lobby, move the time on and open the popups. The tests
// then read the top bar, the client's own stats and the server's account, which must settle on the
// same sum. Running totals are kept by hand, so a step that pays twice or not at all fails where
// it happens.
constexpr double Hour = 3600;
constexpr double Day = 24 * Hour;
constexpr auto CardsHourly = "op:CollectablesSection.HourlyButtonPressed";
constexpr auto CardsDaily = "op:DailyBonusLobby.OpenDailyBonusPopup";
constexpr auto BingoTray = "op:BingoLobbyBonusesButton.Click";
constexpr auto BingoHourly = "op:BingoLobbyHourly.Collect";
constexpr auto BingoDaily = "op:BingoDailyBonusLobby.OpenDailyBonusPopup";
constexpr auto CollectDaily = "DailyCollectButton";
constexpr auto CloseDaily = "op:DailyBonusPopup.ClosePopup";
constexpr auto CollectWeek = "op:FirstWeekDailybonus.Collect";
constexpr auto Gifts = "GiftsNotification";
constexpr auto CloseGifts = "op:Gifts.CloseGiftsPopup";

// The run begins on 26 December at 12:00 UTC, which is 21:00 here.
class Bonuses : public Journey {
 protected:
  // The offset puts the first hourly reminder, an hour after a collect at about 21:00, at 22:00
  // local time, where the silent profile begins. Another offset would change the profiles and
  // clock times the tests expect.
  Bonuses() : Journey({.zoneOffsetSeconds = 9 * 3600}) {}

  // With 50,000 chips, and no first week to add more.
  void StartAsRegular() {
    // The lobby comes first because the account is looked up by the id of the player who has
    // logged in.
    StartInLobby(*this);
    Services().ChangeAccount(PlayerStats::Id(), [](server::Account& account) {
      account.Section("loginBonuses").Set("firstDay", 0);
    });
  }
  void GoToBingo() {
    Tap("op:LobbyLogic.GoToBingo");
    UntilScene("BingoLobby");
    SettleInLobby(*this);
  }
  // Settles nothing, so a popup that the login opens is still up for the caller. The first week
  // and the grants need that; ComeBackAfter is for visits that start with the popups out of the
  // way.
  void LogInAfter(double seconds) {
    Skip(seconds);
    Restart();
    Until([] { return SceneLoader::IsInLobby(); }, "a lobby");
  }
  void ComeBackAfter(double seconds) {
    LogInAfter(seconds);
    SettleInLobby(*this);
  }
  void OpenTray() {
    TapWhenUsable(BingoTray);
    Wait(1.1);
  }
  void OpenDailyPopup(const std::string& button) {
    TapWhenUsable(button);
    Wait(1.1);
  }
  // The second tap is made only while the target still takes one. Callers prove by the balance or
  // the requests that follow that it did not collect again.
  void TapTwice(const std::string& target) {
    Tap(target);
    if (IsUsable(target)) Tap(target);
  }
  // Waits for the scratch card's prize line, and reads it.
  int64_t ScratchedPrize() {
    UntilShown("text:You win");
    const std::string line = TextOf("PrizeMessage");
    EXPECT_THAT(line, EndsWith(" chips"));
    // The amount is the third word: "You win 6,500 chips" gives "6,500" at index 2, and 6500
    // without its comma.
    return ParseInt64(ReplaceAll(Split(line, " ").at(2), ",", ""));
  }
  int DaysTicked() {
    int days = 0;
    // IsShown adds 1 or 0, so the result tells how many overlays are up, not which.
    for (int day = 1; day <= 5; ++day) days += IsShown(fmt::format("DayOverlay{}", day));
    return days;
  }

  void ExpectShown(int64_t chips) { EXPECT_EQ(TextOf("TB_Score"), WithThousands(chips)); }
  // The top bar counts up after a collect, so callers wait a few seconds before they ask for
  // agreement, and use ExpectShown while it may still lag behind.
  void ExpectAllAgreeOn(int64_t chips) {
    ExpectShown(chips);
    EXPECT_EQ(PlayerStats::Current().Balance, chips);
    EXPECT_EQ(Services().FindAccount(PlayerStats::Id())->balance, chips);
  }
  // "identifier, minutes from `since`, profile", for the identifiers in that range.
  static std::vector<std::string> Delays(int from, int to, DateTime since) {
    return Plan(from, to, [since](DateTime time) {
      // Rounding absorbs the few seconds between the caller's timestamp and the planning of the
      // reminder: 3,603 seconds are 60.05 minutes and are written as 60.
      return std::to_string(std::lround(time.SecondsSince(since) / 60));
    });
  }
  static std::vector<std::string> Dates(int from, int to) {
    // substr cuts the seconds off, so a time just short of the minute would read a minute early.
    // The added second turns 08:49:59.9 into 08:50:00.9, which is written as 08:50.
    return Plan(from, to, [](DateTime time) { return time.AddSeconds(1).ToString().substr(5, 11); });
  }

 private:
  // Both ends of the range are included and the order of Scheduled() is kept, so ElementsAre also
  // fails on a reminder too many or out of order.
  static std::vector<std::string> Plan(int from, int to, const std::function<std::string(DateTime)>& write) {
    std::vector<std::string> lines;
    for (const auto& [notification, time, repeat] : RunState<LocalNotifications>().Scheduled()) {
      if (notification.id < from || notification.id > to) continue;
      lines.push_back(fmt::format("{} {} {}", notification.id, write(time), notification.profile));
    }
    return lines;
  }
};

TEST_F(Bonuses, FiveHourlyCollectsInTheCardLobbyEndInTheScratchCard) {
  StartAsRegular();
  Snap("hourly-ready");
  int64_t chips = 50'000;
  // Four collects pay 2,000 each, and the fifth, after the loop, is the scratch card. The total is
  // raised only inside the later check, so the look after 1.2 seconds still expects the old sum.
  for (int collect = 1; collect <= 4; ++collect) {
    const DateTime collected = LocalNow();
    TapTwice(CardsHourly);
    Wait(1.2);
    Snap("hourly-collect");
    ExpectShown(chips);
    Wait(3);
    ExpectAllAgreeOn(chips += 2000);
    EXPECT_FALSE(IsUsable(CardsHourly));
    EXPECT_THAT(TextOf("TB_HourlyBonus"), StartsWith(collect < 4 ? "2,000 CHIPS IN: " : "WILDO BONUS IN: "));
    // From 22:00 on they come without a sound.
    EXPECT_THAT(Delays(100, 299, collected), ElementsAre("100 60 no_sound", "200 240 no_sound"));
    Snap("hourly-counting");
    ComeBackAfter(Hour + 5);
  }

  Snap("wildo-ready");
  // With the bonus ready at login, the reminders of the last collect are gone and one with another
  // identifier stands an hour ahead.
  EXPECT_THAT(Delays(100, 299, LocalNow()), ElementsAre("201 60 no_sound"));
  TapTwice(CardsHourly);
  const int64_t prize = ScratchedPrize();
  EXPECT_GE(prize, 6000);
  Wait(0.6);
  Snap("wildo-scratch");
  Wait(1.3);
  Snap("wildo-won");
  ExpectShown(chips);
  UntilGone("WildoBonus", 3.5);
  Wait(0.2);
  ExpectAllAgreeOn(chips + prize);
  // The open last digit accepts 00:59:50 to 00:59:59. The scratch card has started a new hour, and
  // the cycle is back at 2,000.
  EXPECT_THAT(TextOf("TB_HourlyBonus"), StartsWith("2,000 CHIPS IN: 00:59:5"));
  EXPECT_THAT(Network().RequestsTo("bonus/hourly"), SizeIs(5));
}

TEST_F(Bonuses, FiveHourlyCollectsInTheBingoLobbyEndInTheScratchCard) {
  StartAsRegular();
  GoToBingo();
  int64_t chips = 50'000;
  for (int collect = 1; collect <= 4; ++collect) {
    // The indicator counts the bonuses that are ready: 2 for hourly and daily, 1 after the hourly
    // collect, and it is hidden once both are collected.
    EXPECT_EQ(TextOf("IndicatorText"), "2");
    OpenTray();
    Snap("tray-ready");
    const DateTime collected = LocalNow();
    TapTwice(BingoHourly);
    Wait(4);
    ExpectAllAgreeOn(chips += 2000);
    EXPECT_THAT(Delays(100, 299, collected), ElementsAre("100 60 no_sound", "200 240 no_sound"));
    EXPECT_EQ(TextOf("IndicatorText"), "1");
    Wait(1.5);
    EXPECT_EQ(TextOf("HourlyWidget/B_NotReady/Prize"), collect < 4 ? "2K" : "WILDO BONUS");
    Snap("tray-counting");
    Wait(4);
    // The daily bonus is still ready, but about 9.5 seconds after the collect its button is out of
    // reach until OpenTray is called again. Those seconds also let a plain hour, without a margin,
    // end the wait.
    EXPECT_FALSE(IsUsable(BingoDaily));
    // The restart returns to the bingo lobby, so the next round needs no GoToBingo.
    ComeBackAfter(Hour);
  }

  OpenTray();
  Tap(BingoHourly);
  chips += ScratchedPrize();
  UntilGone("WildoBonus");
  Wait(0.2);
  ExpectAllAgreeOn(chips);

  OpenTray();
  OpenDailyPopup(BingoDaily);
  Tap(CollectDaily);
  Wait(4);
  ExpectAllAgreeOn(chips + 30'000);
  EXPECT_FALSE(IsShown("IndicatorText"));
}

TEST_F(Bonuses, TheDailyStreakGrowsForFiveDaysAndAMissedDayBreaksIt) {
  StartAsRegular();
  int64_t chips = 50'000;
  int streak = 0;
  // Five rising days, then the sixth starts over. `streak` counts the collects, so streak % 5
  // gives the ticks before each one: 0, 1, 2, 3, 4 and 0 again.
  for (const int amount : {30'000, 40'000, 50'000, 75'000, 100'000, 30'000}) {
    OpenDailyPopup(CardsDaily);
    EXPECT_EQ(TextOf("DailyCollectMessage"), "Your $" + WithThousands(amount) + " Daily Bonus is ready");
    EXPECT_EQ(DaysTicked(), streak % 5);
    if (streak == 2) Snap("daily-ready");
    const DateTime collected = LocalNow();
    TapTwice(CollectDaily);
    Wait(1);
    if (streak == 2) Snap("daily-collect");
    EXPECT_EQ(DaysTicked(), streak % 5 + 1);
    // The coins spring from the days, clear of the countdown and the message below them.
    const Vec2 coins = Find("CoinsAnimation/CoinShower")->WorldPosition();
    for (const char* below : {"DailyCountDown", "DailyCollectMessage"})
      EXPECT_FALSE(Find(below)->WorldRect().Contains(coins)) << below;
    Wait(3);
    ++streak;
    ExpectAllAgreeOn(chips += amount);
    // The fifth collect fills the row for a moment, 4 + 1 = 5 ticks, and then the row clears,
    // since 5 % 5 is 0.
    EXPECT_EQ(DaysTicked(), streak % 5);
    // The daily wait is 23 hours and 40 minutes: 23 * 60 + 40 = 1420, the delay of reminder 300
    // below.
    EXPECT_THAT(TextOf("DailyCountDownText"), StartsWith("23:39:5"));
    // `streak` has already been raised, so 5 stands for the 100,000 day, the one after which the
    // next bonus is smaller.
    EXPECT_EQ(IsShown("text:BIGGER"), streak != 5);
    // The reminder set by the fourth collect announces the fifth day's 100,000, hence its own
    // profile.
    EXPECT_THAT(
        Delays(300, 499, collected),
        ElementsAre(streak == 4 ? "300 1420 big_bonus" : "300 1420 regular_bonus", "400 1600 no_sound"));
    Tap(CloseDaily);
    UntilGone("DailyBonus", 4.1);
    ComeBackAfter(Day);
  }

  // The loop ended with a day away, so this makes two since the last collect. An unbroken streak
  // would show one tick and pay 40,000.
  ComeBackAfter(Day);
  OpenDailyPopup(CardsDaily);
  EXPECT_EQ(DaysTicked(), 0);
  Tap(CollectDaily);
  Wait(4);
  ExpectAllAgreeOn(chips + 30'000);
}

TEST_F(Bonuses, AFirstWeekWithOneDayMissed) {
  SignUp(*this);
  Services().Grant(PlayerStats::Id(), "tutorials");
  // The map is ordered, so the loop takes the days in turn. Day 4 has no entry because it is the
  // one missed.
  const std::map<int, int> prizes = {{1, 10'000}, {2, 15'000}, {3, 20'000},
                                     {5, 40'000}, {6, 60'000}, {7, 150'000}};
  const std::map<int, std::vector<std::string>> gifts = {
      {3, {"DOUBLE HOURLY"}}, {5, {"DOUBLE DAILY"}}, {7, {"TRIPLE HOURLY", "DOUBLE XP"}}};
  int64_t chips = 40'000;
  for (const auto& [day, prize] : prizes) {
    UntilUsable(CollectWeek);
    Wait(0.5);
    Snap(fmt::format("week-{}", day));
    ExpectShown(chips);
    EXPECT_EQ(IsShown("Day4/Missed"), day > 4);
    EXPECT_EQ(IsShown("Day2/Collected"), day > 2);
    if (day < 7) {
      EXPECT_EQ(TextOf(fmt::format("Day{}/PrizeText", day)), fmt::format("${}K", prize / 1000));
    }
    if (day == 1) {
      // The first evening is 26 December, so 721 and 722 belong to the second day of the week, and
      // 771 and 772 to the seventh, 1 January.
      EXPECT_THAT(Dates(721, 722), ElementsAre("721 12-27 08:50 big_bonus", "722 12-27 16:50 big_bonus"));
      EXPECT_THAT(Dates(771, 772), ElementsAre("771 01-01 08:50 big_bonus", "772 01-01 16:50 big_bonus"));
    }
    TapTwice(CollectWeek);

    if (gifts.contains(day)) {
      Wait(2.7);
      Snap("week-prize");
      EXPECT_EQ(TextOf("PrizeCard/Panel/PrizeText"), "$" + WithThousands(prize));
      for (const std::string& title : gifts.at(day)) {
        // The button that collects stays out of use until the last gift has been turned over; day
        // 7 has two, so it takes two rounds.
        EXPECT_FALSE(IsUsable("B_CollectGifts"));
        TapTwice("B_NextGift");
        Wait(2);
        EXPECT_EQ(TextOf("TooltipTitle"), title);
        Snap("week-gift");
      }
      TapTwice("B_CollectGifts");
    }
    Wait(4.2);
    ExpectAllAgreeOn(chips += prize);
    EXPECT_FALSE(IsShown("text:WELCOME BONUS") || IsShown("text:YOUR GIFTS"));
    if (day == 7) {
      // The range covers the week's own reminders too, so this also shows that none of them is
      // left after the seventh day.
      EXPECT_THAT(Dates(700, 899), ElementsAre("802 01-02 08:50 come_back", "803 01-02 16:50 come_back"));
    }
    // Two days on from day 3 is day 5. LogInAfter leaves open the popup that the next round waits
    // for.
    LogInAfter(day == 3 ? 2 * Day : Day);
  }

  Wait(2);
  EXPECT_FALSE(IsShown(CollectWeek));
  // 40,000 and the six prizes, 295,000 together, make 335,000.
  ExpectAllAgreeOn(chips);
}

TEST_F(Bonuses, AGrantIsHeldBackFromTheTopBarUntilItIsCollected) {
  StartAsRegular();
  int64_t chips = 50'000;
  // `chips` is captured by reference, so each collect starts from the sum the last one left:
  // 50,000, 70,000, then 120,000.
  const auto collect = [&](const std::string& button, int amount, const std::string& shown) {
    UntilUsable(button);
    Wait(0.6);
    Snap("grant-" + std::to_string(amount));
    EXPECT_EQ(TextOf("BonusText"), shown);
    ExpectShown(chips);
    TapTwice(button);
    Wait(2.2);
    EXPECT_NE(TextOf("TB_Score"), WithThousands(chips)) << "it counts up";
    Wait(1.5);
    ExpectAllAgreeOn(chips += amount);
  };

  Grant("invite", "20000");
  collect("op:InviteBonus.Collect", 20'000, "20,000");
  // The eight days away bring a gift that the test has not granted itself.
  LogInAfter(8 * Day);
  UntilShown("text:missed you.\nHere is");
  collect("op:AdminBonus.Collect", 50'000, "50,000");
  Grant("admin", "2500000");
  collect("op:AdminBonus.Collect", 2'500'000, "2.5M");
}

TEST_F(Bonuses, TheWaitEndsWhileThePlayerWatches) {
  StartAsRegular();
  Tap(CardsHourly);
  OpenDailyPopup(CardsDaily);
  Tap(CollectDaily);
  Wait(4);
  // The label counts as out while its slider rests at y 0.
  const auto isLabelOut = [] { return Find("DailyBonusButton/Window/Slider")->Position().y == 0; };

  // With a long wait the daily button's label shows for ten seconds, with a short one it stays.
  ComeBackAfter(Hour - 20);
  EXPECT_TRUE(isLabelOut());
  EXPECT_FALSE(IsUsable(CardsHourly));
  // Measured in the bar's own widths, so the result does not depend on its size on the screen.
  EXPECT_NEAR(Find("HourlyProgressBar")->Position().x / Find("HourlyProgressBar")->Size().x, -0.6, 0.01);
  UntilUsable(CardsHourly, 20);
  Wait(3);
  EXPECT_FALSE(isLabelOut());

  // The stored time less the present one is what remains of the daily wait, so the player returns
  // 25 seconds before its end.
  ComeBackAfter(StoredTime("DBT").SecondsSince(UtcNow()) - 25);
  Wait(12);
  EXPECT_TRUE(isLabelOut());
  OpenDailyPopup(CardsDaily);
  EXPECT_FALSE(IsShown(CollectDaily));
  // The popup was opened before the wait ended, so the button has to appear in it while it is
  // open.
  TapWhenUsable(CollectDaily, 12);
  Wait(4);
  // 50,000 + 2,000 + 30,000 for the first day + 40,000 for the second; the second hourly bonus is
  // not tapped.
  ExpectAllAgreeOn(122'000);
}

// Time that passes while the game is away, for less than the ten minutes that send it back through the
// splash, reaches the countdowns, which count frames, when it comes back.
TEST_F(Bonuses, TheCountdownsCatchUpWhenTheGameComesBack) {
  // Each countdown is brought to two minutes before its end, and beAway then skips 125 seconds,
  // just past it.
  constexpr double Left = 120;
  const auto beAway = [this] {
    Focus(false);
    Skip(Left + 5);
    Focus(true);
    Wait(0.5);
  };
  StartAsRegular();
  Tap(CardsHourly);
  OpenDailyPopup(CardsDaily);
  Tap(CollectDaily);
  Wait(4);
  Tap(CloseDaily);

  ComeBackAfter(Hour - Left);
  EXPECT_FALSE(IsUsable(CardsHourly));
  beAway();
  EXPECT_TRUE(IsUsable(CardsHourly));

  ComeBackAfter(StoredTime("DBT").SecondsSince(UtcNow()) - Left);
  OpenDailyPopup(CardsDaily);
  EXPECT_TRUE(IsShown("DailyCountDown"));
  beAway();
  EXPECT_TRUE(IsUsable(CollectDaily));
  Tap(CloseDaily);

  // A day has passed, so the hourly bonus is ready again, and collecting it starts the hour that
  // the tray counts.
  GoToBingo();
  OpenTray();
  Tap(BingoHourly);
  Wait(4);
  ComeBackAfter(Hour - Left);
  OpenTray();
  EXPECT_FALSE(IsUsable(BingoHourly));
  beAway();
  EXPECT_TRUE(IsUsable(BingoHourly));
  Snap("tray-after-away");
}

// Only a login writes the end time; without it the bonus is offered, and the collect's reply brings it back.
TEST_F(Bonuses, AnHourlyEndTimeThatIsMissingOrUnreadableIsReportedOnce) {
  StartAsRegular();
  ExpectError("Hourly timer has no stored time");
  int64_t chips = 50'000;
  for (const bool isMissing : {true, false}) {
    SCOPED_TRACE(isMissing);
    isMissing ? Preferences::Remove("HTEnd") : Preferences::SetString("HTEnd", "soon");
    const size_t before = Errors().size();
    // The scene is loaded without a login, which would write the end time back before the lobby
    // could miss it.
    SceneLoader::LoadLobbyScene();
    SettleInLobby(*this);
    Wait(2);
    EXPECT_EQ(Errors().size(), before + 1);
    TapWhenUsable(CardsHourly);
    Wait(4);
    ExpectAllAgreeOn(chips += 2000);
    EXPECT_THAT(TextOf("TB_HourlyBonus"), StartsWith("2,000 CHIPS IN: 00:59:5"));
    // Lets the hour just started run out, so that the second round can be paid as well.
    Skip(Hour + 5);
  }
}

TEST_F(Bonuses, TheBingoTrayOffersAndShowsAnHourlyBonusWithoutAStoredEndTime) {
  StartAsRegular();
  ExpectError("Hourly timer has no stored time");
  Preferences::Remove("HTEnd");
  const size_t before = Errors().size();
  GoToBingo();
  Wait(2);
  EXPECT_EQ(Errors().size(), before + 1);
  OpenTray();
  TapWhenUsable(BingoHourly);
  Wait(4);
  ExpectAllAgreeOn(52'000);
  EXPECT_EQ(TextOf("IndicatorText"), "1");
}

TEST_F(Bonuses, APromotionDoublesWhatIsAnnouncedAndPaid) {
  StartAsRegular();
  Services().Grant(PlayerStats::Id(), "promotion", "hourly");
  Grant("promotion", "daily");
  SettleInLobby(*this);
  Tap(CardsHourly);
  Wait(4);
  Snap("promotions");
  EXPECT_THAT(TextOf("TB_HourlyBonus"), StartsWith("4,000 CHIPS IN: "));
  OpenDailyPopup(CardsDaily);
  EXPECT_EQ(TextOf("DailyCollectMessage"), "Your $60,000 Daily Bonus is ready");
  // Closed without a collect, so that the daily bonus is still there for the gifts.
  Tap(CloseDaily);

  // The lobby's gifts announce the plain amount.
  OpenDailyPopup(Gifts);
  EXPECT_EQ(TextOf("DailyCollectMessage"), "Your $30,000 Daily Bonus is ready");
  Tap(CollectDaily);
  Wait(4);
  // The doubled amount is paid whatever was announced: 50,000 + 4,000 + 60,000.
  ExpectAllAgreeOn(114'000);
}

// The lobby's gifts are one more way to the daily bonus, for one look a visit.
TEST_F(Bonuses, TheLobbysGiftsCollectTheDailyBonusAndLeaveWithTheirPopup) {
  StartAsRegular();
  OpenDailyPopup(Gifts);
  Snap("gifts");
  Tap(CollectDaily);
  Wait(4);
  ExpectAllAgreeOn(80'000);
  EXPECT_EQ(DaysTicked(), 1);
  // The gifts leave the lobby on the collect, while their popup is still open.
  EXPECT_FALSE(IsShown(Gifts));
  Tap(CloseGifts);
  UntilGone("Gifts");
  EXPECT_FALSE(IsShown(Gifts));
  // The daily button shows the same wait.
  OpenDailyPopup(CardsDaily);
  EXPECT_EQ(TextOf("DailyCollectMessage"), "Come back tomorrow for a BIGGER Daily Bonus");
  Tap(CloseDaily);

  // Closed unopened, they go all the same, and come back with the next visit.
  GoToBingo();
  Tap("op:BingoLobbyLogic.GoToPoker");
  UntilScene("MainMenu");
  SettleInLobby(*this);
  OpenDailyPopup(Gifts);
  EXPECT_TRUE(IsShown("DailyCountDown"));
  Tap(CloseGifts);
  UntilGone("Gifts");
  Wait(1);
  EXPECT_FALSE(IsShown(Gifts));
  ExpectAllAgreeOn(80'000);
}

TEST_F(Bonuses, ALostReplyIsAskedForAgainAndCountsOnce) {
  StartAsRegular();
  Network().Script("bonus/hourly", Fault::LostReply());
  Network().Script("bonus/daily", Fault::LostReply());
  TapTwice(CardsHourly);
  Wait(12);
  ExpectAllAgreeOn(52'000);

  OpenDailyPopup(CardsDaily);
  TapTwice(CollectDaily);
  // The popup closes while the reply is still outstanding, and the payment must reach the balance
  // all the same.
  Tap(CloseDaily);
  Wait(12);
  ExpectAllAgreeOn(82'000);
  EXPECT_THAT(Network().RequestsTo("bonus/hourly"), SizeIs(2));
  EXPECT_THAT(Network().RequestsTo("bonus/daily"), SizeIs(2));
}

// The server answers, but not this request: once it is given up, the button takes another tap.
TEST_F(Bonuses, ADailyCollectThatIsGivenUpCanBeTappedAgain) {
  AllowError("bonus/daily");
  StartAsRegular();
  // Three such answers use up the tries of one collect, so the next tap is the first to get
  // through.
  Network().Script("bonus/daily", Fault::Answer(503), 3);
  OpenDailyPopup(CardsDaily);
  Tap(CollectDaily);
  Wait(12);
  ExpectAllAgreeOn(50'000);
  ASSERT_TRUE(IsUsable(CollectDaily)) << "the daily bonus can no longer be collected";
  Tap(CollectDaily);
  Wait(4);
  ExpectAllAgreeOn(80'000);
}

// One way out keeps the player's state; the other logs in again, and so learns of the chips before the reply.
TEST(BonusesOnTheWayOut, AReplyThatComesAfterTheLobbyWasLeftCountsOnce) {
  for (const bool logsInAgain : {false, true}) {
    SCOPED_TRACE(logsInAgain);
    // A new client for each round, so that neither balance nor scripts carry over.
    Client client;
    StartInLobby(client);
    client.TapWhenUsable(CardsDaily);
    client.Wait(1.1);
    // Both replies are held back for over four seconds, so that the lobby is gone when they
    // arrive.
    client.Network().Script("bonus/hourly", Fault::Delay(4.5));
    client.Network().Script("bonus/daily", Fault::Delay(4.8));
    client.Tap(CollectDaily);
    client.Tap(CloseDaily);
    client.TapWhenUsable(CardsHourly);
    logsInAgain ? SceneLoader::LoadSplashScene() : client.Tap("op:LobbyLogic.GoToBingo");
    client.Wait(12);

    EXPECT_EQ(client.TextOf("TB_Score"), "82,000");
    EXPECT_EQ(PlayerStats::Current().Balance, 82'000);
    EXPECT_EQ(client.Services().FindAccount(PlayerStats::Id())->balance, 82'000);
    // One check serves both ways out: the indicator belongs to the bingo lobby, the hourly button
    // to the card lobby.
    EXPECT_FALSE(client.IsShown("IndicatorText") || client.IsUsable(CardsHourly));
  }
}

TEST_F(Bonuses, ARefusedCollectCreditsNothing) {
  StartAsRegular();
  // The status is 200, so the error field alone has to stop the credit. The 777 would show in the
  // balance if it were paid, while the streak of 2 is taken over and appears as two ticks.
  const Fault refusal = Fault::Answer(200, R"({"error": "No", "bonusAmount": 777, "bonusStreak": 2})");
  Network().Script("bonus/daily", refusal, 2);
  for (const char* button : {Gifts, CardsDaily}) {
    OpenDailyPopup(button);
    // The reference is kept because it turns empty when the node is destroyed, which is what the
    // wait below looks for.
    const Ref<Node> node = Find(button == Gifts ? "Gifts" : "DailyBonus");
    Tap(CollectDaily);
    Wait(4);
    ExpectAllAgreeOn(50'000);
    EXPECT_EQ(DaysTicked(), 2);
    Tap("Container/B_Close");
    Until([node] { return !node; }, "the popup to go");
  }

  // One reply refuses and the other is a 200 given no body. Either sends the player to the splash
  // with the balance unchanged, and settling leads back to the lobby for the next round.
  for (const auto& [fault, error] : {std::pair(refusal, "Hourly Bonus Error"),
                                     std::pair(Fault::Answer(200), "Hourly Bonus Collection bad response")}) {
    ExpectError(error);
    Network().Script("bonus/hourly", fault);
    Tap(CardsHourly);
    UntilScene("Splash");
    EXPECT_EQ(PlayerStats::Current().Balance, 50'000);
    SettleInLobby(*this);
  }
}

}  // namespace
}  // namespace support
