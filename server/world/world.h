// The rooms and tiers of content/config/, as the server needs them.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "server/prelude.h"

namespace server {

constexpr int FirstCardRoom = 1;
constexpr int FirstBingoRoom = 1000;
// In each of those two rooms.
constexpr int TutorialGames = 5;

struct Room {
  struct WheelPrize {
    Chips amount;
    // Its chances against the other prizes' chances.
    int odds;
  };
  struct BetRange {
    int aboveLevel;
    std::vector<int> multipliers;
  };

  int number = 0;
  bool isBingo = false;
  int rounds = 1;
  Chips buyIn = 0;
  Chips payout = 0;
  // For joining a round, and for winning the game.
  int joinXp = 0;
  int winXp = 0;
  std::vector<WheelPrize> wheel;
  std::vector<BetRange> bets;

  int level = 1;
  // The wins at which each medal is reached, after a leading 0.
  std::vector<int> rings;
  std::vector<int> specialCards;
  bool hasDetonator = false;

  // One entry for each card of the album.
  std::vector<int> albumStars;
  Chips albumPrize = 0;
  int previousRoom = 0;
  int cardsToUnlock = 0;

  bool OffersMultiplier(int multiplier, int playerLevel) const;
  int RingsFor(int wins) const;
};

struct Tier {
  int requiredVipPoints = 0;
  int vipPurchaseMultiplier = 1;
  double coinsStoreMultiplier = 1;
  double hourlyMultiplier = 1;
  double ringMultiplier = 1;
  int giftsMultiplier = 1;
};

class World {
 public:
  explicit World(FilePath configFolder);

  // The file NAME.json as it stands. Throws when it is missing or broken.
  Json Config(const std::string& name) const;

  const std::map<int, Room>& Rooms() const { return rooms_; }
  // Tiers count from 1.
  const Tier& TierNumber(int tier) const { return tiers_.at(tier - 1); }
  int TierFor(int vipPoints) const;

 private:
  FilePath folder_;
  std::map<int, Room> rooms_;
  std::vector<Tier> tiers_;
};

}  // namespace server
