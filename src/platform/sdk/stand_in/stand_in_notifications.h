// A stored schedule whose due notifications show as a banner that can be tapped.
#pragma once

#include "platform/motion/routine.h"
#include "platform/sdk/local_notifications.h"

namespace platform {

// The banner routines run alongside the game, while schedule_ is the state that Schedule, Cancel
// and Scheduled have in common.
class StandInNotifications : public Object, public LocalNotifications {
 public:
  StandInNotifications();

  void Initialize() override;
  // Only records the flag; schedule_ is left as it is.
  void SetEnabled(bool enabled) override { isEnabled_ = enabled; }

  void Schedule(const Notification& notification, DateTime localTime, int repeatSeconds) override;
  void Cancel(int id) override;
  void CancelAll() override;
  std::vector<ScheduledNotification> Scheduled() const override;

  // A negative number counts as zero, so SetBadge(-3) leaves 0.
  void SetBadge(int number) override { badge_ = std::max(number, 0); }
  int Badge() const override { return badge_; }

 private:
  Routine WatchTheClock();
  Routine ShowBanner(Notification notification);
  std::optional<Notification> TakeLatestDue();
  void Save() const;

  // The key allows one entry for each id, and iteration goes by id, not by due time.
  std::map<int, ScheduledNotification> schedule_;
  Running watch_;
  bool isEnabled_ = true;
  int badge_ = 0;
};

}  // namespace platform
