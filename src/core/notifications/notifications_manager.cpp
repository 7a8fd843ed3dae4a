/*
 * Passes the game's notifications on to the run's one LocalNotifications object and keeps the
 * player's on/off choice in the preferences. Start listens for clicks, initializes the platform
 * side, applies the stored choice and only then renews the come-back reminders. A click leaves its
 * identifiers in the shared statics, where they wait to be read. Scheduling turns an exception
 * into an error event.
 */
#include "core/notifications/notifications_manager.h"

#include "core/events/event_manager.h"
#include "platform/sdk/local_notifications.h"

namespace core {
namespace {

constexpr auto IsNotificationsOnKey = "notificationsOn";
// The quiet time runs over midnight, from 22:00 up to but not including 8:00.
constexpr int QuietTimeStartHour = 22;
constexpr int QuietTimeEndHour = 8;

LocalNotifications& ManagerInstance() { return RunState<LocalNotifications>(); }

// Overwrites what an earlier click left. A payload without "id" gives an empty text identifier.
void RememberClicked(const Notification& notification) {
  const auto textId = notification.payload.find("id");
  NotificationsManager::Shared().NotificationId = std::to_string(notification.id);
  NotificationsManager::Shared().NotificationTextId =
      textId == notification.payload.end() ? "" : textId->second;
}

}  // namespace

REGISTER_COMPONENT(NotificationsManager);

void NotificationsManager::Start() {
  // The handler is in place before Initialize, so a click reported from then on is heard.
  ManagerInstance().Clicked.Add({this, RememberClicked});
  ManagerInstance().Initialize();
  ManagerInstance().SetEnabled(IsNotificationsOn());
  SetComeBackToPlayReminders();
  CheckIfNeedToCancelD7D28();
}

bool NotificationsManager::IsNotificationsOn() {
  // A missing choice counts as on and is stored at once.
  if (!Preferences::Has(IsNotificationsOnKey)) SetIsNotificationsOn(true);
  return Preferences::GetInt(IsNotificationsOnKey) > 0;
}

void NotificationsManager::SetIsNotificationsOn(bool isOn) {
  Preferences::SetInt(IsNotificationsOnKey, isOn ? 1 : 0);
}

void NotificationsManager::ToggleNotifications() {
  const bool isOn = !IsNotificationsOn();
  SetIsNotificationsOn(isOn);
  ManagerInstance().SetEnabled(isOn);
  if (!isOn) ManagerInstance().CancelAll();
}

std::string NotificationsManager::GetProfile(DateTime collectTime, notificationSoundType type, bool isBig) {
  using enum notificationSoundType;
  const int hour = collectTime.Hour();
  // The range wraps, so the two tests are joined by "or": hours 22 and 3 are silent, 8 and 21 are
  // not.
  if (hour >= QuietTimeStartHour || hour < QuietTimeEndHour || type == None) return "no_sound";
  if (type == ComeBack || type == NewUser) return "come_back";
  return isBig ? "big_bonus" : "regular_bonus";
}

void NotificationsManager::ScheduleNotification(const Notification& notification, DateTime triggerDateTime) {
  ScheduleNotificationRepeating(notification, triggerDateTime, 0);
}

void NotificationsManager::ScheduleNotificationRepeating(const Notification& notification,
                                                         DateTime firstTriggerDateTime, int intervalSeconds) {
  // Callers schedule several notifications in a row; catching here lets them go on with the next
  // after one fails.
  try {
    ManagerInstance().Schedule(notification, firstTriggerDateTime, intervalSeconds);
  } catch (const std::exception& error) {
    EventManager::TriggerEvent(
        eventNames::ErrUnknown,
        {fmt::format("Failed to ScheduleNotification {}, Message: {}", notification.id, error.what()), ""});
  }
}

void NotificationsManager::CancelNotification(int id) { ManagerInstance().Cancel(id); }

// Adds to the remembered count, so the login operations pass 1 for a waiting bonus and the collect
// operations pass -1.
void NotificationsManager::IncBadgeNumber(int val) { SetBadge(Shared().BadgeNumber + val); }

void NotificationsManager::SetBadge(int badgeNumber) {
  Shared().BadgeNumber = badgeNumber;
  ManagerInstance().SetBadge(badgeNumber);
}

}  // namespace core
