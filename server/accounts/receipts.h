// Answers to collects and purchases, kept so that a repeated request gets the first answer again.
#pragma once

#include <optional>
#include <string>

#include "server/accounts/account.h"

namespace server {

// Returns the answer. `key` tells the request from the player's others: "hourly", "purchase " + its id.
Json KeepReceipt(Account& account, const std::string& key, Json answer);
// Nothing once user data has reported the credit: the client would count it a second time.
std::optional<Json> FindReceipt(const Account& account, const std::string& key);
void ForgetReceipts(Account& account);

}  // namespace server
