// Schedules the local notifications that bring a player back, and remembers the one that opened the game.
#pragma once

#include <string>

#include "core/prelude.h"
#include "platform/sdk/local_notifications.h"

namespace core {

// An operation that needs a stored bonus or creation time throws, before it schedules anything, when that is
// missing or unreadable.
class NotificationsManager : public Component {
 public:
  enum class notificationSoundType { None, Hourly, Daily, ComeBack, NewUser };

  struct Statics {
    // Of the notification that opened the game, for the next login; empty when none did.
    std::string NotificationId;
    std::string NotificationTextId;
    int BadgeNumber = 0;
    int DayThatTheNotificationsWereSet = -1;
  };
  static Statics& Shared() { return RunState<Statics>(); }

  void Start() override;

  static bool IsNotificationsOn();
  static void SetIsNotificationsOn(bool isOn);
  // Switching off cancels everything; switching on schedules nothing.
  static void ToggleNotifications();

  static void SetNewUserNotifications();
  static void CancelNewUserNotifications();
  static void SetComeBackToPlayReminders();

  static void LoginHourlyBonusNotifications();
  static void LoginDailyBonusNotifications();
  // After the collect has stored the next bonus time.
  static void CollectedHourlyBonusNotifications();
  static void CollectDailyBonusNotifications();

  static void SetFirstWeekNotifications();
  static void CancelFirstWeekNotifications(int day);
  static void D7D28BonusNotifications(bool isNewUser);
  static void D7BonusCollected();
  static void CheckIfNeedToCancelD7D28();

  // The sound profile for a notification that fires at that local time.
  static std::string GetProfile(DateTime collectTime, notificationSoundType type, bool isBig);

  // Times are local. A failure is reported, not thrown.
  static void ScheduleNotification(const Notification& notification, DateTime triggerDateTime);
  static void ScheduleNotificationRepeating(const Notification& notification, DateTime firstTriggerDateTime,
                                            int intervalSeconds);
  static void CancelNotification(int id);
  static void IncBadgeNumber(int val);
  static void SetBadge(int badgeNumber);
};

}  // namespace core
