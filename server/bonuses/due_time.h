// When a recurring bonus may next be collected, kept in that bonus's section of the account.
#pragma once

#include <string>

#include "server/accounts/account.h"

namespace server {

// A newcomer's lies well in the past.
inline DateTime DueTime(const Account& account, const std::string& section) {
  const Json& state = account.Section(section);
  return state.Has("due") ? DateTime::FromMilliseconds(state["due"].AsDouble()) : account.created.AddDays(-3);
}

// The client offers a bonus a few seconds after the time that it is given, so that a clock a little ahead of
// ours is not refused. The time given falls short of the period by as much, so that the player's countdown
// runs the period and no longer; and it is cut to the whole second, as the client stores it, so that the
// countdown never ends too early.
inline void SetDueAfter(Account& account, const std::string& section, DateTime now, double period,
                        double clientDelay) {
  const DateTime due = now.AddSeconds(period - clientDelay);
  account.Section(section).Set("due", due.Milliseconds() - due.Millisecond());
}

}  // namespace server
