// What is scheduled when: bonuses, new players, the first week and the come-back reminders.
#include <array>
#include <cmath>

#include "core/config/version_manager.h"
#include "core/events/event_names.h"
#include "core/notifications/notifications_data.h"
#include "core/notifications/notifications_manager.h"
#include "core/session/player_stats.h"
#include "core/session/room_keys.h"
#include "core/session/stored_time.h"

namespace core {
namespace {

using Sound = NotificationsManager::notificationSoundType;

// Added to an hourly identifier for the Wildo variant: 100 becomes 101, and 200 becomes 201.
constexpr int WildoOffset = 1;
// Each kind has its own range of identifiers, and an offset must stay below the next base. The
// largest of the first week is 700 + 10 * 7 + 2 = 772, which stays under 800.
constexpr int HourlyBonusNotificationId = 100;
constexpr int DelayedHourlyBonusNotificationId = 200;
constexpr int DailyBonusNotificationId = 300;
constexpr int DelayedDailyBonusNotificationId = 400;
constexpr int NewUserNotification = 500;
constexpr int NewUserRepeatingNotification = 600;
constexpr int FirstWeekNotification = 700;
constexpr int D7Notification = 800;
constexpr int D28Notification = 900;
constexpr int ComeBackNotification = 1000;
constexpr int LongAbsenceNotification = 90000;

// These three are in seconds.
constexpr int Minute = 60;
constexpr int Hour = 3600;
constexpr int Day = 86400;
constexpr int LastFirstWeekDay = 7;
// Days after the last scheduling in a release build. The come-back table needs at least as many
// texts as there are delays here.
constexpr std::array ComeBackMessagesDelays = {3, 6, 9, 12, 15, 20, 30};

const NotificationsData& Data() { return NotificationsData::Get(); }

// A development build waits less, so that a tester sees each notification.
int Delay(int release, int development) {
  return VersionManager::IsDevelopmentBuild() ? development : release;
}
// The time between a bonus becoming ready and its second notification.
int ReminderDelay() { return Delay(3 * Hour, 30); }

DateTime In(double seconds) { return LocalNow().AddSeconds(seconds); }
// 8:50 lies just after the quiet time, so GetProfile gives it a sound.
DateTime Morning(DateTime day) { return day.Date().AddHours(8).AddMinutes(50); }
DateTime Afternoon(DateTime day) { return day.Date().AddHours(16).AddMinutes(50); }

// Works on its own copy, so the shared table keeps its placeholder for the next use. Only the
// title is filled.
NotificationText Filled(NotificationText text, std::string_view placeholder, std::string_view value) {
  text.title = ReplaceAll(text.title, placeholder, value);
  return text;
}

NotificationText Addressed(const NotificationText& text) {
  return Filled(text, "<Player name>", PlayerStats::Name());
}

// The text's identifier travels in the payload under "id", the key that RememberClicked looks up
// after a click. The sound depends on the hour at which the notification fires, not on the hour of
// scheduling.
Notification Compose(int id, const NotificationText& text, DateTime time, Sound sound, bool isBig) {
  return {
      id, text.title, text.message, {{"id", text.id}}, NotificationsManager::GetProfile(time, sound, isBig)};
}

void Schedule(int id, const NotificationText& text, DateTime time, Sound sound, bool isBig = false) {
  NotificationsManager::ScheduleNotification(Compose(id, text, time, sound, isBig), time);
}

// The sound is chosen once, from the first firing, and is the same for the repetitions.
void ScheduleRepeating(int id, const NotificationText& text, DateTime first, int interval, Sound sound) {
  NotificationsManager::ScheduleNotificationRepeating(Compose(id, text, first, sound, false), first,
                                                      interval);
}

void Cancel(std::initializer_list<int> ids) {
  for (const int id : ids) NotificationsManager::CancelNotification(id);
}

std::string HourlyKey(std::string_view suffix) {
  return fmt::format("{}{}", eventNames::HourlyTimerTick, suffix);
}

// Every fifth hourly bonus is the Wildo's.
bool IsWildoHour() { return ParseInt(Preferences::GetString(HourlyKey("Count"))) % 5 == 4; }

// Clears 100, 101, 200 and 201, because the pending notifications may be of the other variant than
// the one about to be scheduled.
void CancelHourly() {
  for (const int id : {HourlyBonusNotificationId, DelayedHourlyBonusNotificationId})
    Cancel({id, id + WildoOffset});
}

// A Wildo bonus counts as big, which gives it the "big_bonus" sound outside the quiet time.
void ScheduleHourly(int id, const NotificationsData::Texts& texts, DateTime time, bool isWildo) {
  Schedule(id + (isWildo ? WildoOffset : 0), Addressed(Random().Pick(texts)), time, Sound::Hourly, isWildo);
}

void ScheduleHourlyReminder(DateTime time, bool isWildo) {
  ScheduleHourly(DelayedHourlyBonusNotificationId,
                 isWildo ? Data().DelayedHourlyWildoBonusTexts : Data().DelayedHourlyBonusTexts, time,
                 isWildo);
}

void CancelDaily() { Cancel({DailyBonusNotificationId, DelayedDailyBonusNotificationId}); }

// A streak of exactly 4 selects the big sound. These texts go out as they stand, without the
// player's name.
void ScheduleDaily(int id, const NotificationsData::Texts& texts, DateTime time) {
  Schedule(id, Random().Pick(texts), time, Sound::Daily, PlayerStats::DailyBonusStreak() == 4);
}

// Leaves ten numbers a day: day 2 has 721 in the morning and 722 in the afternoon, day 7 has 771
// and 772.
int FirstWeekMorningId(int day) { return FirstWeekNotification + 10 * day + 1; }

// A morning and an afternoon notification, with consecutive identifiers and texts.
void ScheduleDay(int morningId, const NotificationsData::Texts& texts, size_t morningText, DateTime day,
                 Sound sound) {
  // The table must hold a text at morningText + 1 too, since the index is not checked.
  Schedule(morningId, texts[morningText], Morning(day), sound);
  Schedule(morningId + 1, texts[morningText + 1], Afternoon(day), sound);
}

// First fires after the given days, then every 60 days. A development build counts minutes instead
// and repeats every 15.
void ScheduleLongAbsence(int number, const NotificationText& text, int days, int developmentMinutes) {
  ScheduleRepeating(LongAbsenceNotification + number, text,
                    In(Delay(days * Day, developmentMinutes * Minute)), Delay(60 * Day, 15 * Minute),
                    Sound::ComeBack);
}

}  // namespace

void NotificationsManager::SetNewUserNotifications() {
  const auto& texts = Data().NewUserTexts;
  Schedule(NewUserNotification + 1, Random().Pick(texts), In(Delay(Hour, Minute)), Sound::NewUser);
  // The test looks at the present hour, not at the firing. In a release build 7:00 leads to 10:00
  // and 19:59 to 22:59, where GetProfile makes the notification silent.
  if (const int hour = LocalNow().Hour(); hour >= 7 && hour <= 19) {
    Schedule(NewUserNotification + 3, Random().Pick(texts), In(Delay(3 * Hour, 3 * Minute)), Sound::NewUser);
  }
  // Time i takes text i, so the new-user table needs at least as many texts as there are repeating
  // times. The identifiers start at 601, and CancelNewUserNotifications counts through the same
  // range.
  for (int i = 0; i < std::ssize(Data().NewUserRepeatingTimes); ++i) {
    const DateTime first = Data().NewUserRepeatingTimes[i].NotificationTime(LocalNow(), Random());
    ScheduleRepeating(NewUserRepeatingNotification + 1 + i, texts[i], first, Delay(Day, 15 * Minute),
                      Sound::NewUser);
  }
}

void NotificationsManager::CancelNewUserNotifications() {
  // The cancelling happens only while this count is still zero; after that the call leaves the
  // schedule alone.
  if (Preferences::GetInt(RoomKeys::GamesPlayedKeyBuilder(1)) > 0) return;
  Cancel({NewUserNotification + 1, NewUserNotification + 3});
  for (int i = 1; i <= std::ssize(Data().NewUserRepeatingTimes); ++i)
    CancelNotification(NewUserRepeatingNotification + i);
}

void NotificationsManager::SetComeBackToPlayReminders() {
  Cancel({LongAbsenceNotification + 1, LongAbsenceNotification + 2, LongAbsenceNotification + 3});
  const int today = LocalNow().Day();
  // Stores today and compares it with the former value in one step. The initial -1 matches no day,
  // so the first call of a run goes on.
  if (std::exchange(Shared().DayThatTheNotificationsWereSet, today) == today) return;

  // One text for each delay, which leaves the table's last text out.
  std::vector texts(Data().ComeBackTexts.begin(),
                    Data().ComeBackTexts.begin() + ComeBackMessagesDelays.size());
  // Shuffles the copy, so that the order of the delays stays fixed while the texts change places.
  Random().Shuffle(texts);
  for (int i = 0; i < std::ssize(texts); ++i) {
    // The delay serves both as the identifier's offset and as the number of days or minutes. For i
    // = 2 a release build waits 9 days under 1009, a development build 3 minutes under 1003.
    const int delay = Delay(ComeBackMessagesDelays[i], i + 1);
    Schedule(ComeBackNotification + delay, Addressed(texts[i]), In(delay * Delay(Day, Minute)),
             Sound::ComeBack);
  }
  // With the 60-day repetition the three take turns: days 50, 70 and 90, then 110, 130 and 150.
  ScheduleLongAbsence(1, Data().WeMissYouText, 50, 10);
  ScheduleLongAbsence(2, Data().NewFeaturesText, 70, 15);
  // Reuses the text that the shuffle put first, which is also the one of the shortest delay.
  ScheduleLongAbsence(3, Addressed(texts.front()), 90, 20);
}

void NotificationsManager::LoginHourlyBonusNotifications() {
  // While the bonus is still counting down, the badge and the pending notifications stay as they
  // are.
  if (StoredTime(HourlyKey("End")) > UtcNow()) return;
  const bool isWildo = IsWildoHour();
  IncBadgeNumber(1);
  CancelHourly();
  // The bonus is ready already, so only the reminder is scheduled, an hour from now.
  ScheduleHourlyReminder(In(Delay(Hour, Minute)), isWildo);
}

void NotificationsManager::CollectedHourlyBonusNotifications() {
  IncBadgeNumber(-1);
  // The stored end is in UTC and notifications take local time, so the remaining whole seconds are
  // added to the local clock: 3599.7 seconds left become 3599.
  const DateTime ready = In(std::trunc(StoredTime(HourlyKey("End")).SecondsSince(UtcNow())));
  // Counts such as 4, 9 and 14 make the bonus the Wildo's. The collect must have updated the count
  // before this reads it.
  const bool isWildo = IsWildoHour();
  CancelHourly();
  ScheduleHourly(HourlyBonusNotificationId, isWildo ? Data().HourlyWildoBonusTexts : Data().HourlyBonusTexts,
                 ready, isWildo);
  // Follows three hours after the first notification, in case the bonus is still waiting.
  ScheduleHourlyReminder(ready.AddSeconds(ReminderDelay()), isWildo);
}

void NotificationsManager::LoginDailyBonusNotifications() {
  // As with the hourly bonus, nothing changes before the stored time is reached.
  if (StoredTime(PlayerPrefsNames::DailyBonusTime) > UtcNow()) return;
  IncBadgeNumber(1);
  CancelDaily();
  ScheduleDaily(DelayedDailyBonusNotificationId, Data().DelayedDailyBonusTexts, In(Delay(45 * Minute, 45)));
}

void NotificationsManager::CollectDailyBonusNotifications() {
  IncBadgeNumber(-1);
  CancelDaily();
  // Counted from now rather than from the stored bonus time: 23 hours and 40 minutes in a release
  // build. The reminder below comes three hours later, 26 hours and 40 minutes after the collect.
  const DateTime ready = In(Delay(Day - 20 * Minute, Minute));
  ScheduleDaily(DailyBonusNotificationId, Data().DailyBonusTexts, ready);
  ScheduleDaily(DelayedDailyBonusNotificationId, Data().DelayedDailyBonusTexts,
                ready.AddSeconds(ReminderDelay()));
}

void NotificationsManager::SetFirstWeekNotifications() {
  const auto& texts = Data().FirstWeekTexts;
  for (int day = 2; day <= LastFirstWeekDay; ++day) {
    // Today is day 1, so day 2 is tomorrow and day 7 is six days ahead.
    const DateTime date = LocalNow().AddDays(day - 1);
    // Days 2 to 6 share texts 0 and 1, and the last day has 2 and 3, so the table needs four.
    const size_t first = day == LastFirstWeekDay ? 2 : 0;
    const int id = FirstWeekMorningId(day);
    // Hourly with the big flag gives "big_bonus", as 8:50 and 16:50 are both outside the quiet
    // time. Only the morning title has its day filled in.
    Schedule(id, Filled(texts[first], "<X>", std::to_string(day)), Morning(date), Sound::Hourly, true);
    Schedule(id + 1, texts[first + 1], Afternoon(date), Sound::Hourly, true);
  }
}

// Takes the same day number, 2 to 7, as SetFirstWeekNotifications used to build the identifiers.
void NotificationsManager::CancelFirstWeekNotifications(int day) {
  Cancel({FirstWeekMorningId(day), FirstWeekMorningId(day) + 1});
}

void NotificationsManager::D7D28BonusNotifications(bool isNewUser) {
  if (!isNewUser) return;
  // Uses 801 and 802 here, then 901 and 902. The two sound types differ, yet GetProfile maps both
  // to "come_back".
  ScheduleDay(D7Notification + 1, Data().D7Texts, 0, UtcNow().AddDays(7), Sound::ComeBack);
  ScheduleDay(D28Notification + 1, Data().D28Texts, 0, UtcNow().AddDays(28), Sound::NewUser);
}

void NotificationsManager::D7BonusCollected() {
  // Must come before the scheduling, which uses 802 again, now as a morning notification beside
  // 803 in the afternoon. In the other order the new 802 would be cancelled.
  Cancel({D7Notification + 1, D7Notification + 2});
  ScheduleDay(D7Notification + 2, Data().D7Texts, 2, StoredTime(PlayerPrefsNames::UtcCreateTime).AddDays(7),
              Sound::ComeBack);
}

void NotificationsManager::CheckIfNeedToCancelD7D28() {
  const auto created = Preferences::GetDateTime(PlayerPrefsNames::UtcCreateTime);
  // Start calls this each time, so a missing creation time ends it quietly here, where StoredTime
  // would throw.
  if (!created) return;
  const int today = LocalNow().Day();
  if (created->AddDays(7).Day() == today) {
    // The third identifier exists only after D7BonusCollected; the first two come from
    // D7D28BonusNotifications.
    Cancel({D7Notification + 1, D7Notification + 2, D7Notification + 3});
  } else if (created->AddDays(28).Day() == today) {
    Cancel({D28Notification + 1, D28Notification + 2});
  }
}

}  // namespace core
