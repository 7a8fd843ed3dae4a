#include "server/player/progress.h"

#include <algorithm>

namespace server {
namespace {

constexpr int VipPointsPerLevel = 10;
constexpr Chips MilestoneChipsPerLevel = 2500;

// The levels that the client celebrates with a popup.
bool IsMilestone(const World& world, int level) {
  const auto opensAtLevel = [level](const auto& entry) { return entry.second.level == level; };
  return level % 5 == 0 || std::ranges::any_of(world.Rooms(), opensAtLevel);
}

}  // namespace

int64_t XpAtLevel(int level) { return int64_t{50} * level * (level - 1); }

bool AddVipPoints(Account& account, const World& world, int points) {
  account.vipPoints += points;
  const int before = std::exchange(account.tier, world.TierFor(account.vipPoints));
  return account.tier > before;
}

Json AddXp(Account& account, const World& world, int xp) {
  const int oldLevel = account.level;
  Chips bonus = 0;
  account.xp += xp;
  while (account.xp >= XpAtLevel(account.level + 1)) {
    if (IsMilestone(world, ++account.level)) bonus += MilestoneChipsPerLevel * account.level;
  }
  account.balance += bonus;

  const int levels = account.level - oldLevel;
  const bool isAdvancedTier = AddVipPoints(account, world, levels * VipPointsPerLevel);
  return Json::Object({{"xp", xp},
                       {"level", levels},
                       {"levelUpBonus", bonus},
                       {"levelUpMilestone", bonus > 0 ? account.level : 0},
                       {"vipPoints", levels * VipPointsPerLevel},
                       {"isAdvancedTier", isAdvancedTier},
                       {"isIncreasedHourlyBonus", false},
                       {"currentLevelXp", XpAtLevel(account.level)},
                       {"nextLevelXp", XpAtLevel(account.level + 1)}});
}

}  // namespace server
