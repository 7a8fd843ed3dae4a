// The signed-in player: an identity that is stored on the device, and a standing that the server reports.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/config/tier_config.h"
#include "core/net/reply_models.h"
#include "core/prelude.h"

namespace core {

class PlayerStats {
 public:
  static constexpr auto IdKey = "Id";
  static constexpr auto NameKey = "PlayerName";
  static constexpr auto RefTokenKey = "RefTokenKey";
  static constexpr auto ImageKey = "ImageKey";
  static constexpr auto IsMaleKey = "IsMaleKey";
  static constexpr auto FacebookIdKey = "FbIdKey";
  static constexpr auto FacebookNameKey = "FbNameKey";
  // A picture id above this is a social-network user id, not an avatar's number.
  static constexpr uint64_t HighestAvatarImage = 100;
  // The steps from which the two card tutorials count as finished.
  static constexpr int LobbyTutorialDone = 4;
  static constexpr int SceneTutorialDone = 100;

  static PlayerStats& Current() { return RunState<PlayerStats>(); }

  // The identity. A text that was never set is empty.
  static std::string Id();
  static void SetId(const std::string& id);
  static std::string Name();
  static void SetName(const std::string& name);
  static std::string RefToken();
  static void SetRefToken(const std::string& token);
  static uint64_t Image();
  static void SetImage(uint64_t image);
  static bool IsMale();
  static void SetIsMale(bool isMale);
  // Kept for the run only.
  static std::string FacebookId();
  static void SetFacebookId(const std::string& id);
  static std::string FacebookName();
  static void SetFacebookName(const std::string& name);
  // The player's picture, loaded on first use.
  static Sprite Avatar();
  // Makes Avatar load the picture again.
  static void UpdateProfilePic();

  static int DailyBonusStreak();
  static void SetDailyBonusStreak(int streak);
  static int BingoBoosts();
  // Raises BingoBoostsCountChanged.
  static void SetBingoBoosts(int count);
  // How far the player is through the present level, from 0 to 1.
  static float NextLevellPercent();

  // The three replies that fill the state. Each throws when a required value is missing.
  static void Init(const Json& userData);
  static void GameJoined(const Json& reply);
  static void GameEnded(const Json& payload);

  // Each adds to the present value.
  static void UpdateXP(double xp);
  static void UpdateLevel(int levels);
  static void UpdateScore(double chips);
  static void UpdateVipPoints(int points);
  // On to the next tier, if there is one.
  static void UpdateTier();
  // To the configured tier at that position, from 0. Throws when there is none.
  static void NextTier(int position);
  static void AddNewPromotion(const Json& promotion);

  // Forgets the player. What the preferences hold stays there.
  static void Reset();

  double Balance = 0;
  double XP = 0;
  int Level = 1;
  TierConfig Tier;
  int VipPoints = 0;
  // The next hourly amount.
  int HourlyBonus = 2000;
  int HourlyBonusCount = 0;
  // The present game's join reply, later merged with its end totals; null before the first game.
  Json LevelUpInfo;
  // The room in which the last medal was won.
  int LastMedal = 0;
  bool IsProvidedRatings = false;
  std::vector<Promotion> Promotions;
  int InviteBonus = 0;
  std::optional<AdminBonusModel> AdminBonus;
  std::optional<AdminBonusModel> ReturningUserBonus;
  int AbTest = 0;
  int LobbyTutorialStep = 0;
  int SceneTutorialStep = 0;

 private:
  static void ApplyGains(const Json& gains, double chips);

  std::string id_;
  std::string name_;
  std::string refToken_;
  std::string facebookId_;
  uint64_t image_ = 0;
  Sprite profilePic_;
  double currentLevelXp_ = 0;
  double nextLevelXp_ = 0;
  int bingoBoosts_ = 0;
};

// A picture id from its decimal text.
std::optional<uint64_t> TryParseImage(std::string_view text);

}  // namespace core
