#include "bingo/lobby/bingo_rooms_container.h"

namespace bingo {

REGISTER_COMPONENT(BingoRoomsContainer);

void BingoRoomsContainer::Declare(Declaration& declare) {
  declare.Operation("FinishedHiding", this, &BingoRoomsContainer::FinishedHiding);
}

void BingoRoomsContainer::FinishedHiding() { GetNode()->SetActive(false); }

}  // namespace bingo
