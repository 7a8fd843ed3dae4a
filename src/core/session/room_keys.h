// The preference keys of the player's progress in one room.
#pragma once

#include <string>

#include "core/session/player_prefs_names.h"

namespace core::RoomKeys {

// Counts every round that was joined.
inline std::string GamesPlayedKeyBuilder(int roomNumber) {
  return "Room" + std::to_string(roomNumber) + "_GamesPlayed";
}
// Counts a game once, when its last round is won.
inline std::string WinsKeyBuilder(int roomNumber) { return "Room" + std::to_string(roomNumber) + "_Wins"; }
inline std::string RingsKeyBuilder(int roomNumber) { return "Room" + std::to_string(roomNumber) + "_Rings"; }

// A text: the numbers of the owned cards, joined by ",".
inline std::string AlbumCardsKey(int roomNumber) {
  return PlayerPrefsNames::RoomAlbumCards + std::to_string(roomNumber);
}
// A text: the prize as a decimal number.
inline std::string AlbumPrizeKey(int roomNumber) {
  return PlayerPrefsNames::RoomAlbumPrize + std::to_string(roomNumber);
}

}  // namespace core::RoomKeys
