// The seam to the device's scheduled notifications: `RunState<LocalNotifications>()`.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/base/date_time.h"
#include "platform/scene/callback.h"

namespace platform {

struct Notification {
  int id = 0;
  std::string title;
  std::string message;
  std::map<std::string, std::string> payload;
  // Names its sound; "no_sound" is silent.
  std::string profile;
  // A negative number leaves the badge as it is.
  int badge = -1;
};

struct ScheduledNotification {
  Notification notification;
  DateTime localTime;
  // 0 for one that fires once.
  int repeatSeconds = 0;
};

// The schedule outlives the run.
class LocalNotifications {
 public:
  virtual ~LocalNotifications() = default;

  // Nothing is shown before this. Listen to Clicked first.
  virtual void Initialize() = 0;
  // While disabled, nothing is scheduled or shown.
  virtual void SetEnabled(bool enabled) = 0;

  // Replaces the notification of the same identifier. One whose only time has passed is dropped.
  virtual void Schedule(const Notification& notification, DateTime localTime, int repeatSeconds = 0) = 0;
  virtual void Cancel(int id) = 0;
  virtual void CancelAll() = 0;
  // In the order of their identifiers.
  virtual std::vector<ScheduledNotification> Scheduled() const = 0;

  virtual void SetBadge(int number) = 0;
  virtual int Badge() const = 0;

  Signal<const Notification&> Clicked;
};

}  // namespace platform
