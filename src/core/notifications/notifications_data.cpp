/*
 * Holds the wording of the notifications and works out when a new user's repeating ones fall due.
 * MakeData fills one record with lists of texts, each an id and two pieces of wording, and with a
 * list of time windows. Get builds that record on first use and hands out the same constant object
 * afterwards. NotificationTime turns one window and the current time into a moment with a random
 * offset.
 */
#include "core/notifications/notifications_data.h"

namespace core {
namespace {

// Ids start again at "1" in each list, so an id picks out a text only together with its list: "You
// are missing out!" is "4" in ComeBackTexts but "3" in NewUserTexts.
NotificationsData MakeData() {
  NotificationsData data;
  data.HourlyBonusTexts = {
      {"1", "🎁Hourly Bonus is Ready🎁", "⚡Claim your FREE Chips NOW!⚡ Show your Skills!💰"},
  };
  data.DelayedHourlyBonusTexts = {
      {"1", "🚨Reminder: Hourly Bonus is Ready🚨", "💰Don't leave FREE chips on the table!💰 Fortunes await!♥"},
  };
  // "<Player name>" is stored literally, as is "Day<X>" further down. Code that looks for these
  // marks depends on their exact spelling.
  data.HourlyWildoBonusTexts = {
      {"1", "✨<Player name> play Wildo Bonus NOW!✨", "💎Check how LUCKY you are today! 💎 Hit the Jackpot!💥"},
  };
  data.DelayedHourlyWildoBonusTexts = {
      {"1", "🔥<Player name> don't miss your Wildo Bonus!🔥", "🎲Show us how you roll!🎲 Make it rain!☔"},
  };
  data.DailyBonusTexts = {
      {"1", "🎀Daily Bonus🎀", "🎉Enjoy your FREE CHIPS!🎉 Hit the tables now!🎢"},
  };
  data.DelayedDailyBonusTexts = {
      {"1", "💰HURRY UP!💰", "📢Don't miss out on your Daily Bonus!📢 Collect it now!💣"},
  };
  data.ComeBackTexts = {
      {"1", "⭐Continue your Adventure!⭐", "💥Don't miss the action!💥 Play NOW!🚀"},
      {"2", "🎢It's a roller coaster!🎢", "🎊Join the fun!🎊 Build your legacy!👑"},
      {"3", "✨Your Energy is FULL!✨", "💸Claim all your FREE chips!💸"},
      {"4", "⚠You are missing out!⚠", "🏆The action is packed. 💰Collect all your FREE chips to play!💰"},
      {"5", "🚨<Player name> you have been challenged to a match!🚨",
       "🚀Beat your opponents! Show your skills🚀"},
      {"6", "🔔<Player name> your next Medal is waiting!🔔", "🏆Win luxurious Medals! Climb the leader-board!🏆"},
      {"7", "⏰<Player name> it's time for some FUN!⏰", "⚽Game time!⚽ Relax and enjoy the ride!🎡"},
      {"8", "⭐It's GREAT to play!⭐", "🙋💂Meet players from all around the world!🌏"},
  };
  data.NewUserTexts = {
      {"1", "⏰Don't forget to play Kestrune!⏰", "💰Fortunes await. Claim your FREE gifts🎁"},
      {"2", "🎢It's a roller coaster!🎢", "🎊Join the FUN!🎊 Build your LEGACY!👑"},
      {"3", "⚠You are missing out!⚠", "🏆The action is packed. 💰Collect all your FREE chips to play!💰"},
      {"4", "🔔Your next Medal is waiting!🔔", "🏆Win luxurious Medals! Climb the leaderboard!🏆"},
      {"5", "⏰It's time for some FUN!⏰", "⚽Game time!⚽ Relax and enjoy the ride!🎡"},
  };
  // Hour, minute and range in minutes: {11, 30, 120} covers 11:30 to 13:30. The windows do not
  // overlap, and the last ends at 22:00, so no draw runs past midnight.
  data.NewUserRepeatingTimes = {{9, 0, 60}, {11, 30, 120}, {16, 0, 90}, {18, 30, 90}, {21, 30, 30}};
  data.FirstWeekTexts = {
      {"1", "🔥 Day<X> Welcome Bonus is Ready! 🔥", "🎁 Grab your FREE Chips NOW! 🎁 Improve your skills! 🍒"},
      {"2", "⏰ Reminder: Collect your Welcome Bonus ⏰", "❤ Don't miss your FREE Chips! ❤ Surprises await! 🎉"},
      {"3", "🎁 Day7 Mystery Gift is Ready! 🎁", "🎀 See your prizes NOW! 🎀"},
      {"4", "🎁 Reminder: Don't forget your Day7 Mystery Gift 🎁",
       "☝ Discover what rewards are waiting for you ⚡ Hurry! ⚡"},
  };
  data.D7Texts = {
      {"1", "🎊 Exciting things are happening today! 🎊", "🍹 Check out all our special events! 🍹"},
      {"2", "🔥 Dont miss the chance to play today! 🔥", "⏰ Limited time special events are ON! ⏰"},
      {"3", "🍸 Enjoy your Double XP boost! 🍸", "🌟 Level up x2 faster! 🌟 Climb to the top! ✨"},
      {"4", "⚡ Dont waste your Double XP boost! ⚡", "🍒 Level up x2 faster! 🍒 Surprises await! 🎁"},
  };
  // The same wording as the first two entries of D7Texts, so a change there has to be repeated
  // here.
  data.D28Texts = {
      {"1", "🎊 Exciting things are happening today! 🎊", "🍹 Check out all our special events! 🍹"},
      {"2", "🔥 Dont miss the chance to play today! 🔥", "⏰ Limited time special events are ON! ⏰"},
  };
  data.WeMissYouText = {"1", "💖We miss you!💖", "💫Come back and play. 🎁FREE chips are waiting for you!🎁"};
  data.NewFeaturesText = {"1", "🎆New Features are LIVE!🎆", "🔦Check out all the new things that we added!🔦"};
  return data;
}

}  // namespace

// The local static is built once, even if several threads call at the same time, and the reference
// stays valid until the program exits.
const NotificationsData& NotificationsData::Get() {
  static const NotificationsData data = MakeData();
  return data;
}

DateTime NewUserRepeating::NotificationTime(DateTime now, RandomSource& random) const {
  // Shifts now by the differences in hours and minutes, so its seconds are kept. At 10:20, with
  // {11, 30, 120} and a draw of 45, one hour gives 11:20 and 30 + 45 - 20 = 55 minutes give 12:15.
  const DateTime today =
      now.AddHours(hour - now.Hour()).AddMinutes(minute + random.Int(0, rangeInMinutes) - now.Minute());
  // Only the hours are compared. At 11:05 the 11:30 window already moves to tomorrow, which keeps
  // a draw within the current hour from landing in the past.
  return now.Hour() < hour ? today : today.AddDays(1);
}

}  // namespace core
