// The replies that callers read as whole records, and the records that other replies are made of.
#pragma once

#include <string>

#include "core/prelude.h"

namespace core {

struct Promotion {
  int Id = 0;
  std::string Name;
  // Local time.
  DateTime Expire;
  std::string Type;
  int Multiplier = 0;
  int Duration = 0;
  std::string AssetBundle;

  // From "productId", "name", "type", "multiplier" and the optional "assetBundle".
  static Promotion FromJson(const Json& json, DateTime expire);
};

// What the popup of an admin or returning-player bonus shows.
struct AdminBonusModel {
  double BonusAmount = 0;
  std::string TitleText;
  std::string SubTitleText;

  static AdminBonusModel FromJson(const Json& json);
};

// In the replies below a missing key leaves its field at the default, and times are milliseconds since
// 1970 UTC.

struct CollectBonusModel {
  std::string error;
  double nextCollect = 0;
  int bonusAmount = 0;
  int bonusMultiplier = 0;
  int bonusCount = 0;
  int nextBonusAmount = 0;
  bool isNextBonusIsSuper = false;

  static CollectBonusModel FromJson(const Json& json);
  std::string ToString() const;
};

struct CollectDailyBonusResponseModel {
  std::string error;
  double nextDailyCollect = 0;
  int bonusAmount = 0;
  int nextBonusAmount = 0;
  int bonusStreak = 0;

  static CollectDailyBonusResponseModel FromJson(const Json& json);
};

struct ProcessPurchaseEventResponse {
  double coins = 0;
  int vipPoints = 0;
  int newTier = 0;
  double price = 0;
  int blastExtraTurns = 0;
  int bingoBoosts = 0;

  static ProcessPurchaseEventResponse FromJson(const Json& json);
};

struct GetUserDataEventResponse {
  double balance = 0;
  double xp = 0;
  int level = 0;
  int tier = 0;
  int vipPoints = 0;
  int ab_test = 0;
  double nextLevelXp = 0;
  double currentLevelXp = 0;
  int lastMedal = 0;
  int nextBonusAmount = 0;
  int bingoBoosts = 0;

  static GetUserDataEventResponse FromJson(const Json& json);
};

}  // namespace core
