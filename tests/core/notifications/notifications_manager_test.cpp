/*
 * Checks which reminders NotificationsManager leaves scheduled on the device after each of its
 * calls. The fixture starts the manager once, and a test then writes the stored times and counts
 * the manager reads, calls one of its static methods and compares the schedule as lines of text.
 * Preferences, the clock and the device schedule are shared within a test, so a stored value must
 * be written before the call that reads it. Stored times are in UTC while the planned ones are
 * local, two hours later.
 */
#include "core/notifications/notifications_manager.h"

#include "core/session/player_stats.h"
#include "platform/sdk/stand_ins.h"
#include "support/bare_core.h"

namespace core {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Manager = NotificationsManager;

// The run begins on 2 March 2026 at 14:00 local time, two hours ahead of UTC.
class Notifications : public support::BareCoreTest {
 protected:
  // The name is set before the manager is added, because the manager plans its first reminders on
  // starting. The short pass gives it time to do so.
  Notifications() {
    ConnectStandInSdks();
    PlayerStats::SetName("Ada");
    persistent->Add<NotificationsManager>();
    Pass(0.05);
  }

  static LocalNotifications& Device() { return RunState<LocalNotifications>(); }
  // "identifier day time profile", for the identifiers in that range.
  static std::vector<std::string> Plan(int from, int to) {
    std::vector<std::string> lines;
    // The lines keep the order of Scheduled(), so the ElementsAre checks depend on that order too.
    for (const auto& [notification, time, repeat] : Device().Scheduled()) {
      if (notification.id < from || notification.id > to) continue;
      // Cuts the year and the seconds off: "2026-03-05 14:00:00" becomes "03-05 14:00".
      lines.push_back(
          fmt::format("{} {} {}", notification.id, time.ToString().substr(5, 11), notification.profile));
    }
    return lines;
  }
  // Throws when the id is absent, so a test fails there instead of comparing an empty
  // notification.
  static Notification Planned(int id) {
    for (const auto& scheduled : Device().Scheduled()) {
      if (scheduled.notification.id == id) return scheduled.notification;
    }
    throw std::runtime_error("Not scheduled");
  }
  // A negative hoursAhead stores an end that has already passed, meaning the bonus is ready.
  static void StoreHourly(double hoursAhead, int count) {
    Preferences::SetDateTime("HTEnd", UtcNow().AddHours(hoursAhead).AddSeconds(5));
    Preferences::SetString("HTCount", std::to_string(count));
  }
};

// The ids from 1003 to 1030 are 1000 plus the days since the start: 1020 falls on 2 March + 20
// days = 22 March. The last three follow after 50, 70 and 90 days.
TEST_F(Notifications, AStartPlansTheComeBackRemindersAndSwitchingOffCancelsThem) {
  EXPECT_THAT(Plan(0, 99999), ElementsAre("1003 03-05 14:00 come_back", "1006 03-08 14:00 come_back",
                                          "1009 03-11 14:00 come_back", "1012 03-14 14:00 come_back",
                                          "1015 03-17 14:00 come_back", "1020 03-22 14:00 come_back",
                                          "1030 04-01 14:00 come_back", "90001 04-21 14:00 come_back",
                                          "90002 05-11 14:00 come_back", "90003 05-31 14:00 come_back"));
  EXPECT_EQ(Planned(90003).title, Planned(1003).title);
  for (const auto& scheduled : Device().Scheduled())
    EXPECT_THAT(scheduled.notification.title, testing::Not(HasSubstr("<")));

  Manager::ToggleNotifications();
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(Preferences::GetInt("notificationsOn", -1), 0);
  Manager::ToggleNotifications();
  EXPECT_THAT(Plan(0, 99999), IsEmpty());
}

TEST_F(Notifications, EveryFifthHourlyBonusIsTheWildosAndNightsAreSilent) {
  // With no end and count stored yet the call throws, so the steps below store both first.
  EXPECT_THROW(Manager::LoginHourlyBonusNotifications(), std::exception);
  StoreHourly(1, 5);
  Manager::LoginHourlyBonusNotifications();
  EXPECT_THAT(Plan(100, 201), IsEmpty());

  // The bonus has been ready for an hour: login plans one reminder an hour from now and sets the
  // badge.
  StoreHourly(-1, 5);
  Manager::LoginHourlyBonusNotifications();
  EXPECT_THAT(Plan(100, 201), ElementsAre("200 03-02 15:00 regular_bonus"));
  EXPECT_EQ(Device().Badge(), 1);

  // The bonus is due at 14:00 + 5 h = 19:00, and with a count of 9 it is the big one. Its
  // follow-up three hours later, at 22:00, falls in the silent hours.
  StoreHourly(5, 9);
  Manager::CollectedHourlyBonusNotifications();
  EXPECT_THAT(Plan(100, 201), ElementsAre("101 03-02 19:00 big_bonus", "201 03-02 22:00 no_sound"));
  EXPECT_THAT(Planned(101).title, HasSubstr("Ada play Wildo Bonus"));
  EXPECT_EQ(Device().Badge(), 0);
}

TEST_F(Notifications, TheDailyBonusIsAnnouncedAndRecalled) {
  Preferences::SetDateTime("DBT", UtcNow().AddHours(-1));
  Manager::LoginDailyBonusNotifications();
  EXPECT_THAT(Plan(300, 400), ElementsAre("400 03-02 14:45 regular_bonus"));

  // Collecting plans the next reminder 23 h 40 min ahead and another three hours after that.
  PlayerStats::SetDailyBonusStreak(4);
  Manager::CollectDailyBonusNotifications();
  EXPECT_THAT(Plan(300, 400), ElementsAre("300 03-03 13:40 big_bonus", "400 03-03 16:40 big_bonus"));
}

TEST_F(Notifications, ANewPlayerIsRemindedUntilTheFirstTable) {
  Manager::SetNewUserNotifications();
  // Only the beginning of the time is compared for 601 to 605, which leaves their minutes open.
  EXPECT_THAT(Plan(500, 605),
              ElementsAre("501 03-02 15:00 come_back", "503 03-02 17:00 come_back",
                          HasSubstr("601 03-03 09:"), HasSubstr("602 03-03 1"), HasSubstr("603 03-02 1"),
                          HasSubstr("604 03-02 1"), HasSubstr("605 03-02 21:")));
  Manager::CancelNewUserNotifications();
  EXPECT_THAT(Plan(500, 605), IsEmpty());

  // It is now 20:00, so the one-hour reminder lands at 21:00. Once a game in room 1 is recorded,
  // cancelling leaves that reminder in place.
  clock->Advance(6 * 3600);
  Manager::SetNewUserNotifications();
  Preferences::SetInt("Room1_GamesPlayed", 1);
  Manager::CancelNewUserNotifications();
  EXPECT_THAT(Plan(500, 503), ElementsAre("501 03-02 21:00 come_back"));
}

TEST_F(Notifications, TheFirstWeekAndMonthHaveTheirMorningsAndAfternoons) {
  Preferences::SetDateTime("UCT", UtcNow());
  Manager::SetFirstWeekNotifications();
  Manager::D7D28BonusNotifications(true);
  // Days count from 1 on the day of creation, so day 2 is 3 March and day 7 is 8 March. Cancelling
  // 3 to 6 leaves just those two.
  for (int day = 3; day <= 6; ++day) Manager::CancelFirstWeekNotifications(day);
  EXPECT_THAT(Plan(700, 999), ElementsAre("721 03-03 08:50 big_bonus", "722 03-03 16:50 big_bonus",
                                          "771 03-08 08:50 big_bonus", "772 03-08 16:50 big_bonus",
                                          "801 03-09 08:50 come_back", "802 03-09 16:50 come_back",
                                          "901 03-30 08:50 come_back", "902 03-30 16:50 come_back"));
  EXPECT_THAT(Planned(721).title, HasSubstr("Day2 Welcome"));
  EXPECT_THAT(Planned(771).title, HasSubstr("Day7 Mystery"));
  for (const int id : {802, 902}) EXPECT_EQ(Planned(id).message, "⏰ Limited time special events are ON! ⏰");

  // The times stay the same but the ids move up by one: 802 was the afternoon reminder and is now
  // the morning one.
  Manager::D7BonusCollected();
  EXPECT_THAT(Plan(800, 899), ElementsAre("802 03-09 08:50 come_back", "803 03-09 16:50 come_back"));
  Preferences::SetDateTime("UCT", UtcNow().AddDays(-7));
  Manager::CheckIfNeedToCancelD7D28();
  EXPECT_THAT(Plan(800, 999), ElementsAre(HasSubstr("901"), HasSubstr("902")));
}

TEST_F(Notifications, TheOneThatWasOpenedIsRemembered) {
  const Notification opened = Planned(1003);
  Device().Clicked.Raise(opened);
  EXPECT_EQ(Manager::Shared().NotificationId, "1003");
  EXPECT_EQ(Manager::Shared().NotificationTextId, opened.payload.at("id"));
}

}  // namespace
}  // namespace core
