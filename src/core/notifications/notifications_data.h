// The texts of the local notifications, and the times of day at which a new player is reminded.
#pragma once

#include <string>
#include <vector>

#include "core/prelude.h"

namespace core {

struct NotificationText {
  // Its number within its table; it comes back when the notification is opened.
  std::string id;
  // May hold "<Player name>", or "<X>" for the day of the first week.
  std::string title;
  std::string message;
};

struct NewUserRepeating {
  // Tomorrow's, once the hour has begun today.
  DateTime NotificationTime(DateTime now, RandomSource& random) const;

  int hour = 0;
  int minute = 0;
  // Spreads the players over a while.
  int rangeInMinutes = 0;
};

struct NotificationsData {
  using Texts = std::vector<NotificationText>;

  static const NotificationsData& Get();

  Texts HourlyBonusTexts;
  Texts DelayedHourlyBonusTexts;
  Texts HourlyWildoBonusTexts;
  Texts DelayedHourlyWildoBonusTexts;
  Texts DailyBonusTexts;
  Texts DelayedDailyBonusTexts;
  Texts ComeBackTexts;
  Texts NewUserTexts;
  std::vector<NewUserRepeating> NewUserRepeatingTimes;
  Texts FirstWeekTexts;
  Texts D7Texts;
  Texts D28Texts;
  // For a player who has been away for months.
  NotificationText WeMissYouText;
  NotificationText NewFeaturesText;
};

}  // namespace core
