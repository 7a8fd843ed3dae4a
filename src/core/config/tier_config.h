// One VIP tier, as the server configures it.
#pragma once

#include <string>

namespace core {

struct TierConfig {
  // Counts from 1; 0 stands for no tier yet.
  int Index = 0;
  std::string Name;
  int RequiredVipPoints = 0;
  int VipPurchaseMultiplier = 1;
  float CoinsPurchaseMultiplier = 1;
  float HourlyBonusMultiplier = 1;
  float RingBonusMultiplier = 1;
  int GiftBonusMultiplier = 1;
};

}  // namespace core
