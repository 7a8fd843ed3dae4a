// Levels and VIP tiers, and what reaching them pays.
#pragma once

#include "server/accounts/account.h"
#include "server/world/world.h"

namespace server {

// The XP at which a level begins.
int64_t XpAtLevel(int level);

// True when the points reach a new tier.
bool AddVipPoints(Account& account, const World& world, int points);

// Adds the XP, pays for the levels that it reaches, and says so as the join reply and "userUpdates" do.
Json AddXp(Account& account, const World& world, int xp);

}  // namespace server
