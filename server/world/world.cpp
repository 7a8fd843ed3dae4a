/*
 * Loads the rooms and tiers once, at construction, into typed records, and answers questions about
 * bets, medals and tiers from them. Config is the way to the files for the constructor and for
 * callers who want the plain JSON; it reads from disk at each call, so a later edit shows there
 * but not in the loaded rooms and tiers.
 */
#include "server/world/world.h"

#include <algorithm>

namespace server {
namespace {

std::vector<int> Numbers(const Json& json, std::string_view key) {
  std::vector<int> numbers;
  for (const Json& item : json.ItemsOrNone(key)) numbers.push_back(item.AsInt());
  return numbers;
}

Room ReadRoom(const Json& json) {
  Room room{.number = json["number"].AsInt(),
            .isBingo = json.StringOr("RoomType") == "Bingo",
            .rounds = json["rounds"].AsInt(),
            .buyIn = json["buyin"].AsInt64(),
            .payout = json["payout"].AsInt64(),
            .joinXp = json.IntOr("joinXp"),
            .winXp = json.IntOr("winXp"),
            .level = json.IntOr("level", 1),
            .rings = Numbers(json, "rings"),
            .specialCards = Numbers(json, "SpecialCards"),
            .hasDetonator = json.BoolOr("hasDetonator"),
            .albumStars = Numbers(json, "albumCardsStars"),
            .albumPrize = json["albumPrize"].AsInt64(),
            .previousRoom = json.IntOr("prevRoomNumber"),
            .cardsToUnlock = json.IntOr("minNumOfCards")};
  for (const Json& prize : json.ItemsOrNone("RandomPrizeOdds")) {
    room.wheel.push_back({prize["prize"].AsInt64(), prize["odds"].AsInt()});
  }
  for (const Json& range : json.ItemsOrNone("BetRanges")) {
    room.bets.push_back({range["level"].AsInt(), Numbers(range, "bets")});
  }
  return room;
}

Tier ReadTier(const Json& json) {
  // The values are matched by position, so their order must stay that of the fields in Tier.
  return {json["requiredVipPoints"].AsInt(),       json["vipPurchaseMultiplier"].AsInt(),
          json["coinsStoreMultiplier"].AsDouble(), json["hourlyMultiplier"].AsDouble(),
          json["ringMultiplier"].AsDouble(),       json["giftsMultiplier"].AsInt()};
}

}  // namespace

bool Room::OffersMultiplier(int multiplier, int playerLevel) const {
  if (bets.empty()) return multiplier == 1;
  // Earlier rows count too: playing again keeps the bet although a level-up has opened the next row.
  return std::ranges::any_of(bets, [&](const BetRange& range) {
    // The first row is open at any level. With rows above 0 and above 10, a player at level 10 has
    // only the first, and level 11 opens the second. The address comparison needs the row taken by
    // reference.
    const bool isOpen = &range == &bets.front() || playerLevel > range.aboveLevel;
    return isOpen && std::ranges::count(range.multipliers, multiplier) > 0;
  });
}

// Counts the steps reached, skipping the leading 0: with steps 0, 5 and 10, 7 wins give 1.
int Room::RingsFor(int wins) const {
  return static_cast<int>(
      std::ranges::count_if(rings, [wins](int step) { return step > 0 && wins >= step; }));
}

// The client drops the first entry of both files, so there it is a filler.
World::World(FilePath configFolder) : folder_(std::move(configFolder)) {
  const Json rooms = Config("rooms")["val"];
  // Keyed by room number, so a later entry with the same number replaces the earlier one.
  for (size_t i = 1; i < rooms.Size(); ++i) rooms_[rooms.At(i)["number"].AsInt()] = ReadRoom(rooms.At(i));
  const Json tiers = Config("tiers")["val"];
  for (size_t i = 1; i < tiers.Size(); ++i) tiers_.push_back(ReadTier(tiers.At(i)));
}

Json World::Config(const std::string& name) const {
  const FilePath file = folder_ / (name + ".json");
  // An unreadable file becomes an empty text here, so it takes the same way out as a broken one.
  const std::optional<Json> json = Json::TryParse(platform::ReadFile(file).value_or(""));
  if (!json) throw std::runtime_error("Cannot read " + file.string());
  return *json;
}

// The count serves as a tier number because tiers count from 1, which needs thresholds that rise
// through the file. With 0, 100 and 500, 250 points reach two of them and give tier 2.
int World::TierFor(int vipPoints) const {
  return static_cast<int>(
      std::ranges::count_if(tiers_, [=](const Tier& tier) { return vipPoints >= tier.requiredVipPoints; }));
}

}  // namespace server
