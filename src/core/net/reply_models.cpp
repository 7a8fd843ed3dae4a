/*
 * Turns parsed JSON replies into plain records, one FromJson for each. Promotion and
 * AdminBonusModel read their main keys by index, while the other records use the Or readers, which
 * supply a default for a missing key. No range is checked here, and a server error is kept only as
 * text, in the error field of the two bonus replies.
 */
#include "core/net/reply_models.h"

namespace core {

// The expiry comes from the caller, not from the JSON. Duration is not set and stays 0. The
// initialisers must follow the order of the fields in the struct.
Promotion Promotion::FromJson(const Json& json, DateTime expire) {
  return {.Id = json["productId"].AsInt(),
          .Name = json["name"].AsString(),
          .Expire = expire,
          .Type = json["type"].AsString(),
          .Multiplier = json["multiplier"].AsInt(),
          .AssetBundle = json.StringOr("assetBundle")};
}

AdminBonusModel AdminBonusModel::FromJson(const Json& json) {
  // Filled by position: title and subtitle are both strings, so swapping them would still compile.
  return {json["bonus"].AsDouble(), json["title"].AsString(), json["subtitle"].AsString()};
}

// The error leads the text only when there is one: with the error "late" the result starts with
// "error: late, nextCollect: ".
std::string CollectBonusModel::ToString() const {
  return fmt::format(
      "{}nextCollect: {}, bonusAmount: {}, bonusMultiplier: {}, bonusCount: {}, nextBonusAmount: {}, "
      "isNextBonusIsSuper: {}",
      error.empty() ? "" : "error: " + error + ", ", nextCollect, bonusAmount, bonusMultiplier, bonusCount,
      nextBonusAmount, BoolText(isNextBonusIsSuper));
}

CollectBonusModel CollectBonusModel::FromJson(const Json& json) {
  return {.error = json.StringOr("error"),
          .nextCollect = json.DoubleOr("nextCollect"),
          .bonusAmount = json.IntOr("bonusAmount"),
          .bonusMultiplier = json.IntOr("bonusMultiplier"),
          .bonusCount = json.IntOr("bonusCount"),
          .nextBonusAmount = json.IntOr("nextBonusAmount"),
          .isNextBonusIsSuper = json.BoolOr("isNextBonusIsSuper")};
}

CollectDailyBonusResponseModel CollectDailyBonusResponseModel::FromJson(const Json& json) {
  return {.error = json.StringOr("error"),
          .nextDailyCollect = json.DoubleOr("nextDailyCollect"),
          .bonusAmount = json.IntOr("bonusAmount"),
          .nextBonusAmount = json.IntOr("nextBonusAmount"),
          .bonusStreak = json.IntOr("bonusStreak")};
}

// There is no error field in this record, so a reply with none of these keys gives a record of
// zeros.
ProcessPurchaseEventResponse ProcessPurchaseEventResponse::FromJson(const Json& json) {
  return {.coins = json.DoubleOr("coins"),
          .vipPoints = json.IntOr("vipPoints"),
          .newTier = json.IntOr("newTier"),
          .price = json.DoubleOr("price"),
          .blastExtraTurns = json.IntOr("blastExtraTurns"),
          .bingoBoosts = json.IntOr("bingoBoosts")};
}

GetUserDataEventResponse GetUserDataEventResponse::FromJson(const Json& json) {
  return {.balance = json.DoubleOr("balance"),
          .xp = json.DoubleOr("xp"),
          .level = json.IntOr("level"),
          .tier = json.IntOr("tier"),
          .vipPoints = json.IntOr("vipPoints"),
          .ab_test = json.IntOr("ab_test"),
          .nextLevelXp = json.DoubleOr("nextLevelXp"),
          .currentLevelXp = json.DoubleOr("currentLevelXp"),
          .lastMedal = json.IntOr("lastMedal"),
          .nextBonusAmount = json.IntOr("nextBonusAmount"),
          .bingoBoosts = json.IntOr("bingoBoosts")};
}

}  // namespace core
