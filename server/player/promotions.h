// Promotions: the kinds of promotions.json, each of which can run for a player for some hours.
#pragma once

#include <optional>
#include <string>

#include "server/accounts/account.h"

namespace server {

// `kind` is an entry of promotions.json. Replaces a running promotion of its type, and returns the new
// one as the client reads it.
Json StartPromotion(Account& account, const Json& kind, DateTime now);
std::optional<Json> RunningPromotion(const Account& account, const std::string& type, DateTime now);
// 1 when no promotion of the type ("xp", "hourly", "daily") is running.
int PromotionMultiplier(const Account& account, const std::string& type, DateTime now);

}  // namespace server
