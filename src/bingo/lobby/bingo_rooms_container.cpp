/*
 * Lets content switch the info popup's node on and this holder's own node off. ShowInfoPopup
 * ignores the room number and leaves the popup's texts as they are.
 */
#include "bingo/lobby/bingo_rooms_container.h"

#include "bingo/lobby/bingo_room_info_popup.h"

namespace bingo {

REGISTER_COMPONENT(BingoRoomsContainer);

void BingoRoomsContainer::Declare(Declaration& declare) {
  declare.Field("RoomInfoPopup", RoomInfoPopup);
  declare.Operation("ShowInfoPopup", this, &BingoRoomsContainer::ShowInfoPopup);
  declare.Operation("FinishedHiding", this, &BingoRoomsContainer::FinishedHiding);
}

void BingoRoomsContainer::ShowInfoPopup(int /*roomNumber*/) { RoomInfoPopup->GetNode()->SetActive(true); }

void BingoRoomsContainer::FinishedHiding() { GetNode()->SetActive(false); }

}  // namespace bingo
