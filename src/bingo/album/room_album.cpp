/*
 * Turns the comma-separated ids under a room's preference key into a list and back. OwnedCards
 * filters what StoredCards parses, while IsLocked counts the parsed list of the previous room
 * unfiltered.
 */
#include "bingo/album/room_album.h"

#include <algorithm>

#include "core/log/error_manager.h"
#include "core/session/room_keys.h"

namespace bingo::RoomAlbum {

std::vector<int> StoredCards(int room) {
  const std::string stored = Preferences::GetString(RoomKeys::AlbumCardsKey(room));
  if (stored.empty()) return {};

  std::vector<int> cards;
  for (const std::string& piece : Split(stored, ",")) {
    const std::optional<int> id = TryParseInt(piece);
    // One bad piece discards the whole list: "3,x,7" gives no cards, not 3 and 7.
    if (!id) {
      ErrorManager::ClientError("Unreadable album", fmt::format("room: {}, cards: {}", room, stored));
      return {};
    }
    cards.push_back(*id);
  }
  return cards;
}

std::vector<int> OwnedCards(const RoomConfig& room) {
  std::vector<int> cards;
  for (const int id : StoredCards(room.Room)) {
    if (!HasCard(room, id)) {
      ErrorManager::ClientError("Album card out of range", fmt::format("room: {}, card: {}", room.Room, id));
    } else if (!IsAmong(cards, id)) {
      cards.push_back(id);
    }
  }
  return cards;
}

void StoreCards(int room, const std::vector<int>& cards) {
  Preferences::SetString(RoomKeys::AlbumCardsKey(room), fmt::format("{}", fmt::join(cards, ",")));
}

bool HasCard(const RoomConfig& room, int id) {
  // An id needs both a slot and a star entry: a size of 12 with 10 entries accepts 0 to 9.
  return id >= 0 && id < room.AlbumSize && id < std::ssize(room.AlbumCardsStars);
}

bool IsAmong(const std::vector<int>& cards, int id) { return std::ranges::find(cards, id) != cards.end(); }

bool IsLocked(const BingoRoomConfig& room) {
  // A room without a predecessor or a minimum is open.
  if (room.PrevRoomNumber < 1 || room.MinNumOfCards < 1) return false;
  return std::ssize(StoredCards(room.PrevRoomNumber)) < room.MinNumOfCards;
}

}  // namespace bingo::RoomAlbum
