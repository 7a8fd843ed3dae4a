// The rooms of both games, as the server configures them.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace core {

struct BetRange {
  int FromLevel = 0;
  std::vector<int> BetMultipliers;
};

// Every room is a PokerRoomConfig or a BingoRoomConfig.
struct RoomConfig {
  static constexpr auto BingoType = "Bingo";

  virtual ~RoomConfig() = default;
  virtual std::string ToString() const = 0;
  bool IsUnderMaintenance() const { return IsAndroidUnderMaintenance; }
  bool IsBingo() const { return RoomType == BingoType; }

  int Room = 0;
  std::string Name;
  int Rounds = 0;
  double BuyIn = 0;
  double Payout = 0;
  int MinimalAndroidVersion = 0;
  int MinimalIosVersion = 0;
  std::vector<std::string> NeededBundle;
  int NeededBundleVersion = 1;
  bool IsIosUnderMaintenance = false;
  bool IsAndroidUnderMaintenance = false;
  // Whether the first round opens with the wheel of fortune.
  bool IsRandomPrize = false;
  bool IsSpecialInfoPopup = false;
  std::vector<int> RandomPrizeAmounts;
  // For each amount, the wedges that carry it, counted from 1.
  std::vector<std::vector<int>> RandomPrizeWedges;
  // Empty in a room without bet multipliers.
  std::vector<BetRange> BetRanges;
  // The room that replaces this one once all its medals are won; none when 0 or less.
  int NextRoom = 0;
  std::string RoomType;
  int AlbumPrize = 0;
  int AlbumSize = 0;
  std::vector<int> AlbumCardsStars;
  // The album items of the previous room that open this one.
  int MinNumOfCards = 0;
};

struct PokerRoomConfig : RoomConfig {
  std::string ToString() const override;

  int Level = 0;
  // The wins, in all, at which each medal is due; a first value of -1 means that there are none.
  std::vector<int> Rings;
  double RingBonus = 0;
  std::vector<int> SpecialCards;
};

struct BingoRoomConfig : RoomConfig {
  std::string ToString() const override;

  // The room whose album gates this one; none when 0.
  int PrevRoomNumber = 0;
  std::vector<int> SpecialBalls;
};

using RoomConfigs = std::vector<std::shared_ptr<const RoomConfig>>;

}  // namespace core
