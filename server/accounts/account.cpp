/*
 * Turns an account into the JSON that is stored for a player and back again, and gives modules
 * access to their own part of it. ToJson and FromJson mirror each other: a field has to appear in
 * both under the same key, or its value is lost on the next load. Rooms and sections travel as
 * nested objects, with the map's key as the name of each entry. The lookups by room or module cope
 * with entries that don't exist yet, so callers needn't create them first.
 */
#include "server/accounts/account.h"

#include "platform/base/strings.h"

namespace server {
namespace {

Json RoomToJson(const RoomProgress& room) {
  return Json::Object({{"gamesPlayed", room.gamesPlayed},
                       {"wins", room.wins},
                       {"rings", room.rings},
                       {"album", Json::ArrayOf(room.album)}});
}

// The album is written as an array but read into a set, so a card number listed twice counts once.
RoomProgress RoomFromJson(const Json& json) {
  RoomProgress room{json.IntOr("gamesPlayed"), json.IntOr("wins"), json.IntOr("rings")};
  for (const Json& card : json.ItemsOrNone("album")) room.album.insert(card.AsInt());
  return room;
}

}  // namespace

// An existing section is left as it is; a missing one is inserted empty, even if the caller goes
// on to store nothing. The reference points into the map and holds until that section is erased.
Json& Account::Section(const std::string& module) {
  return sections.try_emplace(module, Json::Object()).first->second;
}

// A const account can't take a new entry, so a missing section is answered with one shared empty
// object.
const Json& Account::Section(const std::string& module) const {
  static const Json empty = Json::Object();
  const auto found = sections.find(module);
  return found == sections.end() ? empty : found->second;
}

// Gives a copy, so changes to it don't reach the account; write to `rooms` for that.
RoomProgress Account::Room(int number) const {
  const auto found = rooms.find(number);
  return found == rooms.end() ? RoomProgress() : found->second;
}

Json Account::ToJson() const {
  Json allRooms = Json::Object();
  for (const auto& [number, room] : rooms) allRooms.Set(std::to_string(number), RoomToJson(room));
  Json allSections = Json::Object();
  for (const auto& [module, section] : sections) {
    // Looking up a section on a mutable account may have inserted an empty one. Leaving those out
    // keeps the text the same, so that StoreEdits doesn't rewrite a player for whom nothing
    // changed.
    if (section != Json::Object()) allSections.Set(module, section);
  }

  return Json::Object({{"id", id},
                       {"created", created.Milliseconds()},
                       {"deviceId", deviceId},
                       {"socialId", socialId},
                       {"name", name},
                       {"image", image},
                       {"isMale", isMale},
                       {"balance", balance},
                       {"winnings", winnings},
                       {"xp", xp},
                       {"level", level},
                       {"vipPoints", vipPoints},
                       {"tier", tier},
                       {"boosts", boosts},
                       {"lastMedal", lastMedal},
                       {"rooms", allRooms},
                       {"sections", allSections}});
}

// Level and tier count from 1, so they name that default themselves for text that lacks them.
Account Account::FromJson(const Json& json) {
  Account account{.id = json.StringOr("id"),
                  .created = DateTime::FromMilliseconds(json.DoubleOr("created")),
                  .deviceId = json.StringOr("deviceId"),
                  .socialId = json.StringOr("socialId"),
                  .name = json.StringOr("name"),
                  .image = json.Int64Or("image"),
                  .isMale = json.BoolOr("isMale"),
                  .balance = json.Int64Or("balance"),
                  .winnings = json.Int64Or("winnings"),
                  .xp = json.Int64Or("xp"),
                  .level = json.IntOr("level", 1),
                  .vipPoints = json.IntOr("vipPoints"),
                  .tier = json.IntOr("tier", 1),
                  .boosts = json.IntOr("boosts"),
                  .lastMedal = json.IntOr("lastMedal")};
  for (const auto& [number, room] : json["rooms"].Members()) {
    account.rooms[platform::ParseInt(number)] = RoomFromJson(room);
  }
  for (const auto& [module, section] : json["sections"].Members()) account.sections[module] = section;
  return account;
}

}  // namespace server
