/*
 * Formats the main numbers of each kind of room as one line of text; the rings appear as their
 * count, not as their values.
 */
#include "core/config/room_config.h"

#include <fmt/format.h>

namespace core {

std::string PokerRoomConfig::ToString() const {
  return fmt::format("Room: {}, Level: {}, Rounds: {}, BuyIn: {}, Payout: {}, Rings: {}, RingBonus: {}", Room,
                     Level, Rounds, BuyIn, Payout, Rings.size(), RingBonus);
}

std::string BingoRoomConfig::ToString() const {
  return fmt::format("Room: {}, PrevRoomNumber: {}, MinNumOfCards: {}, Rounds: {}, BuyIn: {}, Payout: {}",
                     Room, PrevRoomNumber, MinNumOfCards, Rounds, BuyIn, Payout);
}

}  // namespace core
