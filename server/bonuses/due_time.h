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

// Cut to the whole second, as the client stores it, so that its countdown never ends too early.
inline void SetDueTime(Account& account, const std::string& section, DateTime due) {
  account.Section(section).Set("due", due.Milliseconds() - due.Millisecond());
}

}  // namespace server
