// The holder of the room info popup.
#pragma once

#include "bingo/prelude.h"

namespace bingo {

class BingoRoomInfoPopup;

class BingoRoomsContainer : public Component {
 public:
  void Declare(Declaration& declare) override;

  void ShowInfoPopup(int roomNumber);
  // At the end of the hiding animation.
  void FinishedHiding();

  Ref<BingoRoomInfoPopup> RoomInfoPopup;
};

}  // namespace bingo
