/*
 * Turns the JSON of the configuration files into typed values. Each Set function reads its entire
 * part into temporaries and touches the configuration last, which is what keeps the old values in
 * place after a throw. The helpers at the top set how tolerant a field is: those that ask Has
 * first accept a missing key, and TextOf accepts a value of the wrong kind.
 */
#include "core/config/config_parsers.h"

#include <algorithm>

namespace core {
namespace {

// The element type follows from what `read` returns, so one helper serves numbers, texts, structs
// and shared rooms. Order is kept and an empty array gives an empty vector. A throw from `read`
// abandons the whole list, not just the one item.
template <class Read>
auto ReadEach(const Json& array, Read read) {
  std::vector<std::invoke_result_t<Read, const Json&>> values;
  for (const Json& item : array.Items()) values.push_back(read(item));
  return values;
}

std::vector<int> Numbers(const Json& array) {
  return ReadEach(array, [](const Json& item) { return item.AsInt(); });
}

// A value that is not a string, such as a number, reads as an empty text instead of failing the
// file.
std::string TextOf(const Json& value) { return value.IsString() ? value.AsString() : ""; }

// Has comes first, so a missing key is never indexed. The callers then leave the room's default,
// an empty list, in place.
bool HasArray(const Json& entry, std::string_view key) { return entry.Has(key) && entry[key].IsArray(); }

// Compares with the JSON value true, so the text "true" does not count here.
bool IsTrue(const Json& entry, std::string_view key) { return entry.Has(key) && entry[key] == Json(true); }

// Also takes the text "true", in exactly this spelling: "True" reads as false.
bool IsTrueOrSaysSo(const Json& entry, std::string_view key) {
  return IsTrue(entry, key) || (entry.Has(key) && TextOf(entry[key]) == "true");
}

// Accepts one name or a list: "a" gives {"a"} and ["a", "b"] gives both. A missing key, an empty
// text or a single value that is not a text means that no bundle is needed. Inside a list, an item
// that is not a text stays as an empty name.
std::vector<std::string> NeededBundles(const Json& entry) {
  if (!entry.Has("NeededBundle")) return {};
  const Json& bundles = entry["NeededBundle"];
  if (bundles.IsArray()) return ReadEach(bundles, TextOf);
  if (TextOf(bundles).empty()) return {};
  return {bundles.AsString()};
}

// Fills only what is special to bingo; ReadRoom adds the fields that both kinds share.
std::shared_ptr<RoomConfig> ReadBingoRoom(const Json& entry) {
  auto room = std::make_shared<BingoRoomConfig>();
  room->SpecialBalls = Numbers(entry["SpecialBalls"]);
  room->PrevRoomNumber = entry.IntOr("prevRoomNumber");
  room->MinNumOfCards = entry.IntOr("minNumOfCards");
  return room;
}

std::shared_ptr<RoomConfig> ReadPokerRoom(const Json& entry) {
  auto room = std::make_shared<PokerRoomConfig>();
  room->SpecialCards = Numbers(entry["SpecialCards"]);
  room->Level = entry["level"].AsInt();
  // A ring may be written as a number or as a text, so ["5", 10] reads as {5, 10}.
  room->Rings = ReadEach(entry["rings"], [](const Json& wins) {
    return wins.IsString() ? ParseInt(wins.AsString()) : wins.AsInt();
  });
  return room;
}

void ReadPrizesAndBets(RoomConfig& room, const Json& entry) {
  room.BuyIn = entry["buyin"].AsDouble();
  room.Payout = entry["payout"].AsDouble();
  room.IsRandomPrize = IsTrue(entry, "IsRandomPrize");
  // The two lists run in parallel and must grow together: {"prize": 500, "wedges": [1, 4]} appends
  // 500 to the amounts and {1, 4} to the wedges at the same index.
  if (HasArray(entry, "RandomPrizeOdds")) {
    for (const Json& odds : entry["RandomPrizeOdds"].Items()) {
      room.RandomPrizeAmounts.push_back(odds["prize"].AsInt());
      room.RandomPrizeWedges.push_back(Numbers(odds["wedges"]));
    }
  }
  if (HasArray(entry, "BetRanges")) {
    room.BetRanges = ReadEach(entry["BetRanges"], [](const Json& range) {
      return BetRange{range["level"].AsInt(), Numbers(range["bets"])};
    });
  }
  if (HasArray(entry, "albumCardsStars")) room.AlbumCardsStars = Numbers(entry["albumCardsStars"]);
  room.AlbumPrize = entry["albumPrize"].AsInt();
  room.AlbumSize = entry["albumSize"].AsInt();
}

std::shared_ptr<const RoomConfig> ReadRoom(const Json& entry) {
  // An entry without a type is a poker room. So is one of any type other than "Bingo", which keeps
  // its type text in RoomType.
  const std::string type = entry.Has("RoomType") ? TextOf(entry["RoomType"]) : "3CardsShowdown";
  // Both readers return the base type, because the two branches of the conditional must agree on
  // one type.
  const auto room = type == RoomConfig::BingoType ? ReadBingoRoom(entry) : ReadPokerRoom(entry);
  room->RoomType = type;
  room->Room = entry["number"].AsInt();
  if (entry.Has("name")) room->Name = TextOf(entry["name"]);
  room->Rounds = entry["rounds"].AsInt();
  room->MinimalAndroidVersion = entry.IntOr("MinimalAndroidVersion");
  room->MinimalIosVersion = entry.IntOr("MinimalIosVersion");
  room->NeededBundle = NeededBundles(entry);
  room->NeededBundleVersion = entry.IntOr("NeededBundleVersion", 1);
  room->IsIosUnderMaintenance = IsTrueOrSaysSo(entry, "IsIosUnderMaintenance");
  room->IsAndroidUnderMaintenance = IsTrueOrSaysSo(entry, "IsAndroidUnderMaintenance");
  room->IsSpecialInfoPopup = IsTrue(entry, "IsSpecialInfoPopup");
  room->NextRoom = entry.IntOr("NextRoom");
  ReadPrizesAndBets(*room, entry);
  return room;
}

// The index comes from the caller, since the entry itself is not asked for one.
TierConfig ReadTier(const Json& entry, int index) {
  return {.Index = index,
          .Name = TextOf(entry["name"]),
          .RequiredVipPoints = entry["requiredVipPoints"].AsInt(),
          .VipPurchaseMultiplier = entry["vipPurchaseMultiplier"].AsInt(),
          .CoinsPurchaseMultiplier = entry["coinsStoreMultiplier"].AsFloat(),
          .HourlyBonusMultiplier = entry["hourlyMultiplier"].AsFloat(),
          .RingBonusMultiplier = entry["ringMultiplier"].AsFloat(),
          .GiftBonusMultiplier = entry["giftsMultiplier"].AsInt()};
}

StoreConfig ReadPackage(const Json& entry) {
  return {.GoogleId = TextOf(entry["googleId"]),
          .AppleId = TextOf(entry["appleId"]),
          .Price = entry["price"].AsFloat(),
          .VipPoints = entry["vipPoints"].AsInt(),
          .Coins = entry["coinsBase"].AsInt(),
          .BlastExtraTurns = entry.IntOr("blastExtraTurns")};
}

RateUsConfig ReadRateUs(const Json& entry) {
  const auto readBonus = [](const Json& row) {
    return RateUsBonus{row["level"].AsInt(), row["bonus"].AsDouble()};
  };
  return {.NeededWinStreak = entry["neededWinStreak"].AsInt(),
          .GamesCooldown = entry["gamesCooldown"].AsInt(),
          .DaysCooldown = entry["daysCooldown"].AsInt(),
          .CooldownAfterNegativeRating = entry["cooldownAfterNegativeRating"].AsInt(),
          .MinimumUserLevel = entry["minimumUserLevel"].AsInt(),
          .Bonuses = ReadEach(entry["bonus"], readBonus)};
}

// The values are matched by position, and all three are floats: the order must stay cooldown,
// maximum, minimum as in the struct, or they would be swapped without a compile error.
PersonalOfferConfig ReadPersonalOffer(const Json& entry) {
  return {entry["cooldown"].AsFloat(), entry["timerMax"].AsFloat(), entry["timerMin"].AsFloat()};
}

BingoLobbyConfig ReadBingoLobby(const Json& entry) {
  return {ReadEach(entry["backgrounds"], [](const Json& row) {
    return Tuple<std::string, int>{TextOf(row["name"]), row["version"].AsInt()};
  })};
}

}  // namespace

// The rows are filled by position, so the order of the reads must follow the order of the struct's
// fields.
BlastConfig ReadBlast(const Json& entry) {
  BlastConfig blast;
  blast.RoomEarnings = ReadEach(entry["roomEarnings"], [](const Json& row) {
    return RoomEarning{row["room"].AsInt(), row["min"].AsInt(), row["max"].AsInt(), row["odds"].AsFloat()};
  });
  blast.Multipliers = ReadEach(entry["multipliers"], [](const Json& row) {
    return BlastMultiplier{row["level"].AsInt(), row["pickDifficultyMultiplier"].AsInt(),
                           row["prizeMultiplier"].AsFloat()};
  });
  // Boards are lists within a list: [[90, 20], [50]] gives two boards, the first with the prizes
  // 90 and 20.
  blast.Prizes = ReadEach(entry["prizes"], [](const Json& row) {
    return BlastPrize{row["level"].AsInt(), ReadEach(row["boards"], Numbers)};
  });
  blast.NeededEarnings = Numbers(entry["neededEarnings"]);
  blast.NeededEarningsStops = Numbers(entry["stops"]);
  blast.ExtraTurns = Numbers(entry["extraTurns"]);
  return blast;
}

void SetRooms(Configuration& configuration, const Json& file) {
  RoomConfigs rooms = ReadEach(file["val"], ReadRoom);
  // The check must come before the erase below, which needs at least one element.
  if (rooms.empty()) throw JsonError("There are no rooms");
  // Sorting puts the filler first wherever the file has it: rooms 3, 0, 1 become 0, 1, 3, and 1, 3
  // remain. Rooms with equal numbers keep their order in the file, so FindRoom returns the earlier
  // one.
  std::ranges::stable_sort(rooms, {}, [](const auto& room) { return room->Room; });
  // The lowest room is a filler that is never offered.
  rooms.erase(rooms.begin());
  configuration.RoomConfig = std::move(rooms);
}

// The tier with index n ends up at position n - 1 of TiersConfig. Four entries give the tiers 1 to
// 3; a file with one entry or none gives an empty list and does not throw.
void SetTier(Configuration& configuration, const Json& file) {
  const std::vector<Json>& entries = file["val"].Items();
  std::vector<TierConfig> tiers;
  // The first entry is a filler, so that a tier's index is its place in the file.
  for (int index = 1; index < std::ssize(entries); ++index) tiers.push_back(ReadTier(entries[index], index));
  configuration.TiersConfig = std::move(tiers);
}

void SetStore(Configuration& configuration, const Json& file) {
  configuration.StoreConfigs = ReadEach(file["val"], ReadPackage);
}

void SetGeneral(Configuration& configuration, const Json& file) {
  // All four parts are read before the first assignment, so a damaged bingo part also leaves the
  // old rating, offer and Blast values untouched.
  RateUsConfig rateUs = ReadRateUs(file["rateUs"]);
  const PersonalOfferConfig personalOffer = ReadPersonalOffer(file["personalOffer"]);
  BlastConfig blast = ReadBlast(file["blast"]);
  BingoLobbyConfig bingoLobby = ReadBingoLobby(file["bingo"]["lobby"]);

  configuration.RateUsConfigs = std::move(rateUs);
  configuration.PersonalOfferConfigs = personalOffer;
  configuration.BlastConfigs = std::move(blast);
  configuration.BingoLobbyConfig = std::move(bingoLobby);
}

}  // namespace core
