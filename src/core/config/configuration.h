// Everything that the server's four configuration files hold.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/config/room_config.h"
#include "core/config/tier_config.h"
#include "core/session/tuple.h"

namespace core {

struct StoreConfig {
  std::string GoogleId;
  std::string AppleId;
  float Price = 0;
  int VipPoints = 0;
  // Before the tier's multiplier.
  int Coins = 0;
  int BlastExtraTurns = 0;
};

struct RateUsBonus {
  int FromLevel = 0;
  double Bonus = 0;
};

struct RateUsConfig {
  int NeededWinStreak = 0;
  int GamesCooldown = 0;
  int DaysCooldown = 0;
  // In days.
  int CooldownAfterNegativeRating = 0;
  int MinimumUserLevel = 0;
  std::vector<RateUsBonus> Bonuses;
};

struct PersonalOfferConfig {
  // In hours.
  float Cooldown = 0;
  // In minutes.
  float TimerMax = 0;
  float TimerMin = 0;
};

// The Blast progress that a strong hand earns in a room, and the chance that it does.
struct RoomEarning {
  int Room = 0;
  int Min = 0;
  int Max = 0;
  float Odds = 0;
};

struct BlastMultiplier {
  int Level = 0;
  int PickDifficultyMultiplier = 0;
  float PrizeMultiplier = 0;
};

struct BlastPrize {
  int Level = 0;
  // Each board's first prize is its top prize.
  std::vector<std::vector<int>> BoardsPrizes;
};

struct BlastConfig {
  std::vector<RoomEarning> RoomEarnings;
  std::vector<BlastMultiplier> Multipliers;
  std::vector<BlastPrize> Prizes;
  std::vector<int> NeededEarnings;
  std::vector<int> NeededEarningsStops;
  std::vector<int> ExtraTurns;
};

struct BingoLobbyConfig {
  // The bundle name and version of each section of the map.
  std::vector<Tuple<std::string, int>> Backgrounds;
};

struct Configuration {
  // Empty when no room of that kind has the number.
  template <class Kind = core::RoomConfig>
  std::shared_ptr<const Kind> FindRoom(int roomNumber) const {
    for (const auto& room : RoomConfig) {
      if (room->Room == roomNumber) return std::dynamic_pointer_cast<const Kind>(room);
    }
    return nullptr;
  }

  // By room number.
  RoomConfigs RoomConfig;
  // By index.
  std::vector<TierConfig> TiersConfig;
  std::vector<StoreConfig> StoreConfigs;
  RateUsConfig RateUsConfigs;
  PersonalOfferConfig PersonalOfferConfigs;
  std::optional<BlastConfig> BlastConfigs;
  core::BingoLobbyConfig BingoLobbyConfig;
};

}  // namespace core
