// Holds what a client shows to what the stand-in keeps. Each check answers the differences, one a line.
#pragma once

#include <string>
#include <vector>

#include "drive/driver.h"
#include "server/accounts/account.h"
#include "server/games/table_view.h"

namespace soak {

using Differences = std::vector<std::string>;

// The bank, the player's hands and the opponent's cards. Once the round is over, the bank and the opponent's
// cards have been cleared away, and only the player's hands are left to compare.
Differences CompareCardTable(const server::TableView& view);
// Both cards, numbers and marks, and the tray while the round runs.
Differences CompareBingoTable(const server::TableView& view);
// Whether the player's boost bar offers a boost. The stock is compared in the lobby, since boosts won on the
// table show only with the next user data.
Differences CompareBoostBar(const server::TableView& view);
// Chips, boosts and the albums of the rooms that have one, which a lobby shows as the server last said.
Differences CompareAccount(const server::Account& account, const std::vector<int>& albumRooms);

}  // namespace soak
