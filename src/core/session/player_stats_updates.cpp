// How the server's replies and the player's winnings change the player's standing.
#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "core/config/json_loader.h"
#include "core/config/version_manager.h"
#include "core/log/error_manager.h"
#include "core/log/my_logger.h"
#include "core/session/attribution_events.h"
#include "core/session/player_stats.h"
#include "core/session/room_keys.h"
#include "core/social/facebook_events.h"

namespace core {
namespace {

// A room's number selects its game. These two are the only rooms whose count of played games
// StoreRoomProgress keeps.
constexpr int FirstCardRoom = 1;
constexpr int FirstBingoRoom = 1000;
constexpr int LastLevelWithSuggestions = 20;
constexpr int LastLevelWithLobbyTutorial = 15;
// Must stay in ascending order, because ReportLevelMilestone takes the first match as the lowest.
constexpr std::array LevelMilestones = {10, 30, 100};
// A promotion ends here a little before it does on the server.
constexpr double PromotionMarginSeconds = 15;

// A broken section of the user data is reported, and the rest still applies.
void ReadSection(std::string_view name, const Json& userData, void (*read)(const Json&)) {
  try {
    read(userData);
  } catch (const std::exception& error) {
    ErrorManager::ClientError(fmt::format("Failed to parse {} data: {}", name, error.what()),
                              userData.Dump());
  }
}

void StoreAlbumPrize(int room, double prize) {
  Preferences::SetString(RoomKeys::AlbumPrizeKey(room), fmt::format("{}", prize));
}

void StoreRoomProgress(const Json& progress) {
  const int room = progress["room"].AsInt();
  Preferences::SetInt(RoomKeys::WinsKeyBuilder(room), progress["wins"].AsInt());
  Preferences::SetInt(RoomKeys::RingsKeyBuilder(room), progress["rings"].AsInt());
  // A reply without "album" leaves the stored cards as they were. Cards 3, 7 and 12 are stored as
  // "3,7,12".
  if (progress.Has("album")) {
    std::vector<std::string> cards;
    for (const Json& card : progress["album"].Items()) cards.push_back(std::to_string(card.AsInt()));
    Preferences::SetString(RoomKeys::AlbumCardsKey(room), Join(cards, ","));
  }
  // The larger prize wins: a low prize of 50 and a high prize of 200 store 200.
  if (progress.Has("albumLowPrize")) {
    StoreAlbumPrize(room,
                    std::max(progress["albumLowPrize"].AsDouble(), progress["albumHighPrize"].AsDouble()));
  }
  // Only these two counts decide anything: whether the next game is a tutorial game.
  if (room == FirstCardRoom || room == FirstBingoRoom) {
    Preferences::SetInt(RoomKeys::GamesPlayedKeyBuilder(room), progress["gamesPlayed"].AsInt());
  }
}

void ReadRooms(const Json& userData) {
  for (const Json& progress : userData["rooms"].Items()) StoreRoomProgress(progress);
}

void ReadPromotions(const Json& userData) {
  for (const Json& promotion : userData.ItemsOrNone("promotions")) PlayerStats::AddNewPromotion(promotion);
}

void ReadInvites(const Json& userData) {
  // A reply without a list of invites keeps the earlier bonus, while an empty list sets it to
  // zero.
  if (!userData.Has("invites") || !userData["invites"].IsArray()) return;
  int& bonus = PlayerStats::Current().InviteBonus;
  // The list is summed from zero each time, so a second Init does not count the same invites
  // twice.
  bonus = 0;
  for (const Json& invite : userData["invites"].Items()) bonus += invite["bonus"].AsInt();
}

void ReadAdminBonus(const Json& userData) {
  if (!userData.Has("adminBonus") || !userData["adminBonus"].IsObject()) return;
  PlayerStats::Current().AdminBonus = AdminBonusModel::FromJson(userData["adminBonus"]);
}

// Tiers are numbered from 1 but stored from 0, so tier 3 is tiers[2]. Zero, a negative number, a
// number past the end or an empty table is reported and yields a bare first tier, so that Init can
// go on.
TierConfig TierOrFallback(int tier) {
  const std::vector<TierConfig>& tiers = JsonLoader::loadingEngine().TiersConfig;
  if (tier >= 1 && tier <= std::ssize(tiers)) return tiers[tier - 1];
  ErrorManager::ClientError(
      "PlayerStats.Init TiersConfig is missing",
      fmt::format(
          "loadingEngine != null ? True, TiersConfig != null ? {}, TiersConfig.Count: {}, data.tier: {}",
          BoolText(!tiers.empty()), tiers.size(), tier));
  return {.Index = 1, .Name = "Bronze"};
}

// `info` is the reply that GameJoined kept and `totals` is the payload of the game's end.
// Experience, chips and ring bonus are replaced by the final figures. Levels, level-up bonus and
// VIP points are added up, since joining may have granted some already: 1 level on joining and 2
// at the end give 3.
void MergeGameTotals(Json& info, const Json& totals) {
  info.Set("xpBonus", totals["xp"]);
  for (const char* key : {"chips", "ringBonus"}) info.Set(key, totals[key]);
  for (const char* key : {"level", "levelUpBonus", "vipPoints"}) {
    info.Set(key, info[key].AsDouble() + totals[key].AsDouble());
  }
  // A missing or zero milestone must not wipe one that was recorded on joining.
  if (totals.DoubleOr("levelUpMilestone") > 0) info.Set("levelUpMilestone", totals["levelUpMilestone"]);
  for (const char* key : {"isAdvancedTier", "isIncreasedHourlyBonus"}) {
    // Once either reply has set a flag, it stays set.
    info.Set(key, info.BoolOr(key) || totals.BoolOr(key));
  }
}

// At most one, the lowest that was passed.
// The changes come from the server, and the largest that a reply can carry must not overflow a total.
int HeldSum(int total, int change) {
  // The sum is made in 64 bits, where two 32-bit values cannot overflow, and is then clamped:
  // 2147483647 plus 5 stays 2147483647.
  return static_cast<int>(std::clamp<int64_t>(int64_t{total} + change, std::numeric_limits<int>::min(),
                                              std::numeric_limits<int>::max()));
}

// The start is exclusive and the end inclusive. Going from 9 to 10 reports 10, going from 10 to 11
// reports nothing, and a jump from 9 to 31 reports 10 but not 30.
void ReportLevelMilestone(int from, int to) {
  const auto passed =
      std::ranges::find_if(LevelMilestones, [&](int level) { return from < level && to >= level; });
  if (passed == LevelMilestones.end() || VersionManager::IsDevelopmentBuild()) return;
  FacebookEvents::LogAchievedLevelEvent(std::to_string(*passed));
  TrackPlayerEvent(fmt::format("reached_level_{}", *passed));
}

// Reads the tier from the current player, so callers must store the new one first.
void AnnounceTier() {
  MyLogger::Debug(
      fmt::format("<color=#ff9900ff>Tier Up To <b>{}</b></color>", PlayerStats::Current().Tier.Name));
  EventManager::TriggerEvent(eventNames::TierChanged);
}

}  // namespace

// The four sections are guarded one by one, but the main record is not: an exception while it is
// parsed goes to the caller, after the sections have been applied and before the fields below are
// touched.
void PlayerStats::Init(const Json& userData) {
  ReadSection("rooms", userData, ReadRooms);
  ReadSection("promotions", userData, ReadPromotions);
  ReadSection("invites", userData, ReadInvites);
  ReadSection("adminBonus", userData, ReadAdminBonus);

  const auto data = GetUserDataEventResponse::FromJson(userData);
  PlayerStats& player = Current();
  player.XP = data.xp;
  player.Balance = data.balance;
  player.VipPoints = data.vipPoints;
  player.Level = data.level;
  player.currentLevelXp_ = data.currentLevelXp;
  player.nextLevelXp_ = data.nextLevelXp;
  // The name comes from the local preferences, not from the reply.
  player.name_ = Preferences::GetString(NameKey);
  player.LastMedal = data.lastMedal;
  player.HourlyBonus = data.nextBonusAmount;
  player.AbTest = data.ab_test;
  SetBingoBoosts(data.bingoBoosts);
  player.Tier = TierOrFallback(data.tier);

  // Works in one direction only: level 21 switches suggestions off, while level 20 or lower leaves
  // the stored choice alone.
  if (player.Level > LastLevelWithSuggestions) Preferences::SetInt(PlayerPrefsNames::IsSuggestionsOn, 0);
  if (player.Level > LastLevelWithLobbyTutorial) player.LobbyTutorialStep = LobbyTutorialDone;
}

void PlayerStats::GameJoined(const Json& reply) {
  if (reply.IsNull()) return;
  PlayerStats& player = Current();
  player.LevelUpInfo = reply;
  // Has to be recorded before ApplyGains raises the level.
  player.LevelUpInfo.Set("oldLevel", player.Level);

  ApplyGains(reply, reply["chips"].AsDouble() + reply["levelUpBonus"].AsDouble());
  if (const double prize = reply.DoubleOr("albumPrize"); prize > 0) {
    // The room is taken from the preferences here, whereas GameEnded reads it from its payload.
    StoreAlbumPrize(Preferences::GetInt(PlayerPrefsNames::RoomNumber), prize);
  }
}

// Books the gains first, then folds them into the summary that GameJoined began. With no such
// summary, only the player's standing changes.
void PlayerStats::GameEnded(const Json& payload) {
  if (payload.IsNull()) return;
  const double ringBonus = payload["ringBonus"].AsDouble();
  ApplyGains(payload, payload["chips"].AsDouble() + payload["levelUpBonus"].AsDouble() + ringBonus);

  const int room = payload["room"].AsInt();
  // The ring number replaces the stored one and is not added to it.
  Preferences::SetInt(RoomKeys::RingsKeyBuilder(room), payload["ringNumber"].AsInt());
  PlayerStats& player = Current();
  if (!player.LevelUpInfo.IsNull()) MergeGameTotals(player.LevelUpInfo, payload);
  if (ringBonus > 0) player.LastMedal = room;
}

// Experience, level and VIP points arrive as increments, but the two level-progress figures are
// absolute and overwrite the old ones. Callers add up the chips themselves, because a ring bonus
// counts only at a game's end.
void PlayerStats::ApplyGains(const Json& gains, double chips) {
  UpdateXP(gains["xp"].AsDouble());
  UpdateLevel(gains["level"].AsInt());
  UpdateScore(chips);
  UpdateVipPoints(gains["vipPoints"].AsInt());
  Current().currentLevelXp_ = gains["currentLevelXp"].AsDouble();
  Current().nextLevelXp_ = gains["nextLevelXp"].AsDouble();
  if (gains.BoolOr("isAdvancedTier")) UpdateTier();
}

void PlayerStats::UpdateXP(double xp) {
  Current().XP += xp;
  EventManager::TriggerEvent(eventNames::XPChanged);
}

void PlayerStats::UpdateLevel(int levels) {
  int& level = Current().Level;
  // Runs before the assignment, since it needs both the old level and the new one.
  ReportLevelMilestone(level, HeldSum(level, levels));
  level = HeldSum(level, levels);
  MyLogger::Debug(fmt::format("<color=#0000a0ff>Level Up To <b>{}</b></color>", level));
  EventManager::TriggerEvent(eventNames::LevelChanged);
}

void PlayerStats::UpdateScore(double chips) {
  // The balance never drops below zero: 100 chips and a change of -150 leave 0.
  Current().Balance = std::max(0.0, Current().Balance + chips);
  MyLogger::Debug("Balance Changed: " + MyLogger::FormatNumK(chips));
}

void PlayerStats::UpdateVipPoints(int points) {
  Current().VipPoints = HeldSum(Current().VipPoints, points);
  MyLogger::Debug(fmt::format("Vip Points Earned: {}", points));
}

void PlayerStats::UpdateTier() {
  const std::vector<TierConfig>& tiers = JsonLoader::loadingEngine().TiersConfig;
  // Indexes count from 1, so a tier's index is the position of the next.
  TierConfig& tier = Current().Tier;
  // With index 2, tiers[2] is the third tier. At the last tier the index equals the size, so the
  // tier stays and nothing is read past the end.
  if (tier.Index < std::ssize(tiers)) tier = tiers[tier.Index];
  AnnounceTier();
}

// Unlike a tier's index, `position` counts from 0. One outside the table throws std::out_of_range
// and leaves the tier unchanged.
void PlayerStats::NextTier(int position) {
  Current().Tier = JsonLoader::loadingEngine().TiersConfig.at(position);
  AnnounceTier();
}

void PlayerStats::AddNewPromotion(const Json& promotion) {
  const DateTime end = ToLocal(DateTime::FromMilliseconds(promotion["expireInMilli"].AsDouble()));
  // The margin is taken off before the comparison below, so a repeated announcement has the same
  // end as the stored entry. The same promotion with a different end counts as new.
  const Promotion added = Promotion::FromJson(promotion, end.AddSeconds(-PromotionMarginSeconds));
  // Every return to the lobby announces the running promotions again.
  const bool isKnown = std::ranges::any_of(Current().Promotions, [&](const Promotion& other) {
    return other.Id == added.Id && other.Type == added.Type && other.Expire == added.Expire;
  });
  if (!isKnown) Current().Promotions.push_back(added);
}

}  // namespace core
