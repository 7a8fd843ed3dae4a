/*
 * Gives content a room number and a Click operation that does nothing.
 */
#include "bingo/lobby/bingo_room_button.h"

namespace bingo {

REGISTER_COMPONENT(BingoRoomButton);

void BingoRoomButton::Declare(Declaration& declare) {
  declare.Field("RoomNumber", RoomNumber);
  declare.Operation("Click", this, &BingoRoomButton::Click);
}

}  // namespace bingo
