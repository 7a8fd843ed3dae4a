// The album cards that the player owns in each room, as the preferences keep them.
#pragma once

#include "bingo/prelude.h"
#include "core/config/room_config.h"

namespace bingo::RoomAlbum {

// A stored text that is no list of numbers is reported, and counts as no cards.
std::vector<int> StoredCards(int room);
// The same, less any id that the room's album lacks, which is reported.
std::vector<int> OwnedCards(const RoomConfig& room);
void StoreCards(int room, const std::vector<int>& cards);

bool HasCard(const RoomConfig& room, int id);
bool IsAmong(const std::vector<int>& cards, int id);
// Whether the previous room's album still has too few cards.
bool IsLocked(const BingoRoomConfig& room);

}  // namespace bingo::RoomAlbum
